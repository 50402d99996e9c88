-- The menu of the main window: the modules installed at the site and the menu rows below them.
-- KVRPSQ1 holds the module list that used to travel as a local table beside the program; it lives in the QC
-- database so that every client of a site shows the same modules and a newer program can extend it.
CREATE TABLE KVRPSQ1 (
    MODULE_CD VARCHAR(10) NOT NULL PRIMARY KEY,
    MODULE_NM VARCHAR(100),
    PRODUCT_CD VARCHAR(9),
    PRODUCT_NM VARCHAR(50),
    ORDNO INTEGER
);

CREATE TABLE bsMenu (
    MENU_CD VARCHAR(21) NOT NULL PRIMARY KEY,
    PMENU_CD VARCHAR(21),
    MENU_NM VARCHAR(100),
    MODULE_CD VARCHAR(10),
    PRODUCT_CD VARCHAR(9),
    PRODUCT_NM VARCHAR(50),
    DESCT VARCHAR(200),
    EXEID VARCHAR(20),
    PROG_CD VARCHAR(21),
    TABMENU_NM VARCHAR(100),
    UYN VARCHAR(1),
    ORDNO INTEGER
);

CREATE INDEX bsMenu_PMENU ON bsMenu (PMENU_CD, ORDNO);
