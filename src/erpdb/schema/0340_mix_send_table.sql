-- The ERP's table of mixes sent to the batching plant: the QC client replaces a department's rows of site "00001" at
-- every transfer of the standard format, and the ERP's shipping screens read them. It belongs to the ERP; the
-- stand-in carries it so that the transfer can be run against it.

CREATE TABLE 전송배합표 (
    부문코드 CHAR(9) NOT NULL,
    SUBSITE_CD CHAR(5) NOT NULL,
    제품구분코드 INTEGER,
    SERKE_CD INTEGER NOT NULL,
    BEAHAPBI VARCHAR(20),
    WC NUMERIC(18,5),
    SA NUMERIC(18,5),
    BKANGDO NUMERIC(18,5),
    C1 NUMERIC(18,5),
    C2 NUMERIC(18,5),
    C3 NUMERIC(18,5),
    W1 NUMERIC(18,5),
    W2 NUMERIC(18,5),
    W3 NUMERIC(18,5),
    B1 NUMERIC(18,5),
    B2 NUMERIC(18,5),
    B3 NUMERIC(18,5),
    S1 NUMERIC(18,5),
    S2 NUMERIC(18,5),
    S3 NUMERIC(18,5),
    S4 NUMERIC(18,5),
    G1 NUMERIC(18,5),
    G2 NUMERIC(18,5),
    G3 NUMERIC(18,5),
    G4 NUMERIC(18,5),
    AD1 NUMERIC(18,5),
    AD2 NUMERIC(18,5),
    AD3 NUMERIC(18,5),
    AD4 NUMERIC(18,5),
    AD5 NUMERIC(18,5),
    AD6 NUMERIC(18,5),
    AD7 NUMERIC(18,5),
    AD8 NUMERIC(18,5),
    AD9 NUMERIC(18,5),
    AD10 NUMERIC(18,5),
    TOTAL NUMERIC(18,5),
    SERKE_NO VARCHAR(65)
);

CREATE INDEX IX_전송배합표 ON 전송배합표 (부문코드, SUBSITE_CD, SERKE_CD);
