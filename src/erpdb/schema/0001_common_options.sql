-- The ERP database's table of common options (one row per department and option name).
CREATE TABLE 공통옵션 (
    Code INTEGER NOT NULL PRIMARY KEY,
    Code_Name VARCHAR(100),
    Code_Value VARCHAR(1000),
    부문코드 VARCHAR(9)
);
