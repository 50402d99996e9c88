-- A department's loads of a span of days (the stock ledger's production usage, the month's dispatch sums): without
-- statistics SQLite took the primary key for its department alone and read every load of the years.
CREATE INDEX 배차관리_부문코드_등록일 ON 배차관리 (부문코드, 등록일);
