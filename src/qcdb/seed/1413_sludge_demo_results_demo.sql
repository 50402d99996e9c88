-- The demo sludge-water record holds the results and verdicts its readings give (the solids ratio of each trial from
-- its dried mass over the sample mass, and the verdict of each against its standard), as the form stores them.
UPDATE QM_QCC_0002 SET RESULT1_1 = '2.4', RESULT1_2 = '2.6', RESULT2_1 = '0.3', RESULT2_2 = '0.3', DECISION1 = '합격',
    DECISION2 = '합격'
WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND PRODUCT_CD = '1-52P' AND IN_CD = 'QCC000201202603040001';
