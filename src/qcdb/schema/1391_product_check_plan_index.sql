-- The month's list of planned deliveries without a product check asks, for each of the month's plan rows, whether a
-- check of the kind has its date and plan number: by the day's checks alone PostgreSQL judged thousands of look-ups
-- dearer than reading every plan row of the years, and did.
CREATE INDEX QM_QCD_0001_PLAN_NO ON QM_QCD_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, ORD_NO, KIND);
