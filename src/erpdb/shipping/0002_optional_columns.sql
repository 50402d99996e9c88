-- Columns of the day plan that only some versions of the shipping program have: the concrete class and air content
-- that the plan editor writes, and the design number the plan reader takes when it is there.
ALTER TABLE CHULHACR ADD CON_GB VARCHAR(30), ADD AIR_GM VARCHAR(20), ADD SERKE_NO VARCHAR(14);
