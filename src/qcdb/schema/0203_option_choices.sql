-- The choices of a site option (drop-down values such as the batch plants or the public/private class).
CREATE TABLE BSCONFIG_CB (
    CFG_CD VARCHAR(10) NOT NULL,
    CFG_NM VARCHAR(100),
    CB_NO INTEGER NOT NULL,
    CB_F1 VARCHAR(200),
    CB_F2 VARCHAR(200),
    CB_F3 VARCHAR(200),
    ORDNO VARCHAR(10),
    PRIMARY KEY (CFG_CD, CB_NO)
);
