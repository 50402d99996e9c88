-- A department's customers in the order the look-ups list them (kind, name, code): the whole list of a blank cell
-- is read in this order instead of sorting every customer of the department anew (on PostgreSQL the sort was most of
-- the statement's time), and the kind's expression has statistics of its own, so the join to the kinds is estimated
-- at the rows it gives (gathered here: PostgreSQL analyses a table only after a good part of it changed).
CREATE INDEX 거래처등록_부문코드_구분_거래처명 ON 거래처등록 (부문코드, SUBSTR(거래처코드, 1, 1), 거래처명, 거래처코드);
ANALYZE 거래처등록;
