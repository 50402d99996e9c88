-- The decided mix of a trial record shows the cement K strength it was decided with; keep it with the record.
ALTER TABLE QM_QCG_0001_SIHUM ADD KULJUNG_KKANGDO VARCHAR(20);
-- The first material row of the decided mix and of each slump variant names the design code it stands for.
ALTER TABLE QM_QCG_0001_SIHUM_JAERYO ADD SERKE_CD VARCHAR(20);
