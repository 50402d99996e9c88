-- A trial record pasted with its design keeps where it was copied from: the source design's key and the source
-- record's key. The trial list shows the reference and the trial report prints it; typing a reading into the pasted
-- record empties it again, as for the test records.
ALTER TABLE QM_QCG_0001_SIHUM ADD COPY_IN_CD VARCHAR(21);
ALTER TABLE QM_QCG_0001_SIHUM ADD COPY_S_IN_CD VARCHAR(21);
