-- A record whose readings were pasted from another record keeps that record's code: a plant's record must say where
-- a copied reading was measured. Typing into a pasted reading empties it again.
ALTER TABLE QM_QCA_0002 ADD COPY_IN_CD VARCHAR(21);
ALTER TABLE QM_QCA_0003 ADD COPY_IN_CD VARCHAR(21);
ALTER TABLE QM_QCA_0004 ADD COPY_IN_CD VARCHAR(21);
ALTER TABLE QM_QCA_0005 ADD COPY_IN_CD VARCHAR(21);
ALTER TABLE QM_QCA_0006 ADD COPY_IN_CD VARCHAR(21);
ALTER TABLE QM_QCA_0007 ADD COPY_IN_CD VARCHAR(21);
ALTER TABLE QM_QCA_0008 ADD COPY_IN_CD VARCHAR(21);
