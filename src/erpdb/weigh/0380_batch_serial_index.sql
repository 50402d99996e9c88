-- The per-load view finds each load's first batch by its serial within the day and plant. Through the day index alone
-- that meant every batch of the day once per load: a busy day of 3,000 batches at a plant took seconds.
CREATE INDEX IF NOT EXISTS 배차BP자료_일련 ON 배차BP자료 (제품구분코드, P_DATE, P_PLANT, P_NO);
