-- Numbering keys whose codes are plain whole numbers (customer and site codes) rather than 21-character document
-- numbers.
ALTER TABLE BSSEQUENCE ADD NUM_ONLY VARCHAR(1);
