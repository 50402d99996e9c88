-- The demo menu offers no entry for the common inspection criteria: that program is not part of this client.
DELETE FROM bsMenu WHERE MENU_CD = 'QMB0000005' AND PROG_CD = 'QB_INSPT_CONFIG';
