-- The material kinds (top-level groups of the material tree, by ITEMG_CD) that a test program applies to. A program
-- without rows here offers every material of the site.
CREATE TABLE QMS_PROG_ITEMG (
    PROG_CD VARCHAR(21) NOT NULL,
    ITEMG_CD INTEGER NOT NULL,
    PRIMARY KEY (PROG_CD, ITEMG_CD)
);
