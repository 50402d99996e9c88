-- Rounding rules of the demo process-option sets, as a plant keeps them: the corrections worked to one decimal and
-- brought to whole kilograms, the waters and the usage-ratio splits in whole kilograms, the retained and passing
-- ratios cut after the first decimal. A rule a set already holds stays as it is.
UPDATE QM_QCC_0007 SET
    TN_DECIMALSIZE = COALESCE(NULLIF(TN_DECIMALSIZE, ''), '1자리버림'),
    BJ1_DECIMAL1 = COALESCE(NULLIF(BJ1_DECIMAL1, ''), '1자리'),
    BJ1_DECIMAL2 = COALESCE(NULLIF(BJ1_DECIMAL2, ''), '정수'),
    BJ2_DECIMAL1 = COALESCE(NULLIF(BJ2_DECIMAL1, ''), '1자리'),
    BJ2_DECIMAL2 = COALESCE(NULLIF(BJ2_DECIMAL2, ''), '정수'),
    BJ3_DECIMAL1 = COALESCE(NULLIF(BJ3_DECIMAL1, ''), '정수'),
    BJ3_DECIMAL1_W1W2W3 = COALESCE(NULLIF(BJ3_DECIMAL1_W1W2W3, ''), '정수'),
    M3_DECIMAL1 = COALESCE(NULLIF(M3_DECIMAL1, ''), '정수'),
    RATE_DECIMAL = COALESCE(NULLIF(RATE_DECIMAL, ''), '정수'),
    WRATE_DECIMAL = COALESCE(NULLIF(WRATE_DECIMAL, ''), '정수'),
    SEND_M3_DECIMAL = COALESCE(NULLIF(SEND_M3_DECIMAL, ''), '정수'),
    SEND_M3_DECIMAL_W1W2W3 = COALESCE(NULLIF(SEND_M3_DECIMAL_W1W2W3, ''), '정수')
WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001';
