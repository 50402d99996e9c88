-- The grading rows of a planned delivery are read by its issue number alone (QM_QCC_0006_2_LST01_SP takes nothing
-- else): without this index every selection of a delivery reads the whole table.
CREATE INDEX QM_QCC_0006_2_DELIVERY_IX ON QM_QCC_0006_2 (IN_CD, SNO);
