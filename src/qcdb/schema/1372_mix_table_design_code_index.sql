-- A design code of a design number is looked up once per delivery or plan row: by the day plan and the site shipment
-- import without the product, by the field mix of a day's deliveries with it. The indexes that lead with the product
-- and stop at the number left those reads going through every mix row of the site, or of the number, each time.
CREATE INDEX QM_QCG_0001_TABLE_DESIGN_CODE ON QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, SERKE_NO, SERKE_CD, PRODUCT_CD);
