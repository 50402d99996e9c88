-- The weighing-error chart reads the checks of a period of a department and site (of any product), by work date and
-- lot, a start lot being the lowest lot it lists.
CREATE INDEX QM_QCC_0009_PERIOD_LOT_IX ON QM_QCC_0009 (부문코드, SUBSITE_CD, INSPT_DT, LOTNO, IN_CD);
