-- Staff of a department and site: inspectors, designers, testers, managers, approvers.
CREATE TABLE QM_MER (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(9) NOT NULL,
    MER_CD VARCHAR(21) NOT NULL,
    MER VARCHAR(50),
    UYN VARCHAR(1),
    IN_DATE VARCHAR(10),
    REMARK VARCHAR(500),
    ORDNO VARCHAR(10),
    USERSTRETCH VARCHAR(1),
    USERPASS VARCHAR(8),
    USERSIGN BLOB,
    PRIMARY KEY (부문코드, SUBSITE_CD, MER_CD)
);
