-- The row codes of the grading rows that the plan form's batch-plant import creates are drawn from their own
-- numbering key; registered here for every database, so that the import does not stop at "채번이 등록되어있지
-- 않습니다." on a site that never numbered such rows by hand.
INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM)
SELECT 'QCC_0008_01_S1', 'QCC8BP', '', '0' WHERE NOT EXISTS (SELECT 1 FROM BSSEQUENCE WHERE PROG_CD = 'QCC_0008_01_S1');
