-- The fineness modulus of the fine aggregate and the densities of fine and coarse aggregate of a planned delivery's
-- grading row. The grading correction that works from the fineness modulus ("입도보정6") needs them for the
-- delivery's field mix; without them it could only ever compute with 0.
ALTER TABLE QM_QCC_0006_2 ADD SG_FM VARCHAR(20);
ALTER TABLE QM_QCC_0006_2 ADD SG_MILDO VARCHAR(20);
ALTER TABLE QM_QCC_0006_2 ADD BG_MILDO VARCHAR(20);
