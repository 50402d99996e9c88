-- The mix report sent to customers has a form number of its own: the mix-cost sheet keeps QP-05-08, the mix report
-- takes the next one. A site that numbered its layout otherwise keeps its own number.
UPDATE QM_PR SET FORM_NO = 'QP-05-09' WHERE PRINT_NM = '레미콘배합보고서' AND FORM_NO = 'QP-05-08';
