-- The material list of the material-usage inspection: one list for the whole database.
CREATE TABLE QM_QCC_0023_OPTION (
    부문코드 VARCHAR(9),
    SUBSITE_CD VARCHAR(9),
    IN_CD INTEGER NOT NULL,
    ITEM_NM VARCHAR(100),
    ITEM_UNIT VARCHAR(20),
    ITEM_KIND VARCHAR(20),
    ITEM_ERROR VARCHAR(50),
    PRIMARY KEY (IN_CD)
);
