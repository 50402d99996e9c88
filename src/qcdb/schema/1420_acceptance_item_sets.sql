-- The inspection items an acceptance inspection judges a delivered material on, per acceptance program, in the order
-- a new record lists them. The item master keeps, per material, the standards of every form that tests it: the
-- material-test forms' items and the acceptance items side by side, often one quality under two codes (강열감량 of the
-- ignition-loss test and of the cement acceptance; 블리딩양의 비 of the kind's catalogue and 블리딩량의 비 of the
-- bleeding test), and no column of them tells which belongs to the acceptance. A new acceptance record takes the
-- material's standards of the items listed here for its program; a program without rows here takes every standard of
-- the material.
CREATE TABLE QMS_PROG_INSPTITEM (
    PROG_CD VARCHAR(21) NOT NULL,
    INSPTITEM_CD VARCHAR(20) NOT NULL,
    ORD INTEGER NOT NULL,
    PRIMARY KEY (PROG_CD, INSPTITEM_CD)
);
