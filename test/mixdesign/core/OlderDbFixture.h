/*
 * Creates the older program's tables with a small set of known rows, so that conversion tests can
 * compare exact values. openOlderDb is the entry point: it picks the driver, opens the named
 * connection, clears a server database of earlier tables and then has buildOlderDb run the
 * statements. Problems are reported as test failures from inside the helpers. The caller keeps the
 * returned handle, and has to release it before removing the connection under the same name.
 */
#pragma once

#include "qcdb/core/ConnectionInfo.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

// The tables of the older mix-design program with three designs: A-7 (two mixes, base data, materials), A-8 (mix
// number 5 twice) and a kgf design the list leaves out.
inline void buildOlderDb(QSqlDatabase& db)
{
    // The statements run in list order, one per exec call, so each table exists before its rows
    // are inserted. Several inserts name no columns and depend on the column order of their CREATE
    // TABLE; a column added there needs a value in those inserts too. Most quantities are text
    // columns, which lets a row hold an empty string or a word such as 정수. Changed values also
    // have to be changed in the tests that expect them, for example the total 2310 of the first
    // A-7 mix.
    for (const char* sql :
         {"CREATE TABLE sb_Serke (SERKECODE INTEGER, SERKENO VARCHAR(20), KEJURGUBUN VARCHAR(20), SERKEDAY "
          "VARCHAR(10), STARTDAY VARCHAR(10), ENDAY VARCHAR(10), SERKEJA VARCHAR(20), BEAHAPKESAN VARCHAR(40), "
          "KKANGDO VARCHAR(10), C2_SAYUNGYANG VARCHAR(40), AD1_SAYUNGYANG VARCHAR(40), BEAHAPGUKAN VARCHAR(20), "
          "DANYEEGUBUN VARCHAR(10), SERKEDANYEEGUBUN VARCHAR(10))",
          "CREATE TABLE SB_TBL (SERKENO VARCHAR(20), SUNBUN INTEGER, BEAHAPNO VARCHAR(10), BEAHAPBI VARCHAR(20), "
          "BEAHAPGUBUN VARCHAR(10), BEAHAPKANGDO VARCHAR(10), WC VARCHAR(10), SA VARCHAR(10), W1 VARCHAR(10), "
          "W2 VARCHAR(10), W3 VARCHAR(10), C1 VARCHAR(10), C2 VARCHAR(10), C3 VARCHAR(10), S1 VARCHAR(10), "
          "S2 VARCHAR(10), S3 VARCHAR(10), S4 VARCHAR(10), G1 VARCHAR(10), G2 VARCHAR(10), G3 VARCHAR(10), "
          "AD1 VARCHAR(10), AD2 VARCHAR(10), DANYEEGUBUN VARCHAR(10))",
          "CREATE TABLE SB_ILBAN_KIJUN (SERKECODE INTEGER, K_WC VARCHAR(10), K_SA VARCHAR(10), K_W VARCHAR(10), "
          "K_SLUMP VARCHAR(10), K_JORIPYUL VARCHAR(10), SLUMP_BOJUNG VARCHAR(10), KACHIN_KONGKI VARCHAR(10), "
          "SERKE_KONGKI VARCHAR(10), YUNJUK_KONGKI VARCHAR(10), PYUJUN_PYUNCHA_KESU VARCHAR(10), "
          "HYMKANGDO_KESU VARCHAR(10), TOTALKESAN VARCHAR(20), C2_KESAN VARCHAR(20))",
          "CREATE TABLE SB_SA_W_B_KIJUN (SERKECODE INTEGER, CODE INTEGER, SA_BOJUNG VARCHAR(10), W_BOJUNG "
          "VARCHAR(10))",
          "CREATE TABLE SB_SLUMP_KIJUN (SERKECODE INTEGER, SLUMP INTEGER, BOJUNG VARCHAR(10))",
          "CREATE TABLE SB_HOCHING_KIJUN (SERKECODE INTEGER, CODE VARCHAR(10), W_BOJUNG VARCHAR(10), SA_BOJUNG "
          "VARCHAR(10))",
          "CREATE TABLE SB_KEJUR_KIJUN (SERKECODE INTEGER, CODE INTEGER, ONDO VARCHAR(20), BKANGDO_BOJUNG "
          "VARCHAR(10), W_BOJUNG VARCHAR(10))",
          "CREATE TABLE SB_KANGDO_KIJUN (SERKECODE INTEGER, KANGDO VARCHAR(10), K_SA VARCHAR(10), K_W "
          "VARCHAR(10), PYUJUN_PYUNCHA VARCHAR(10), KANGDO_AVG VARCHAR(10), BEYNDONG_KESU VARCHAR(10), "
          "HARJNG_KESU VARCHAR(10), CW_A VARCHAR(10), CW_B VARCHAR(10), WC_A VARCHAR(10), WC_B VARCHAR(10))",
          "CREATE TABLE SB_SAYUNG_JAJAE_KIJUN (SERKECODE INTEGER, CODE INTEGER, SAYUNGYANG VARCHAR(10), "
          "HEESUKBI VARCHAR(10), BIJUNG VARCHAR(10), JORIPYUL VARCHAR(10), ITEM VARCHAR(40), BIGO VARCHAR(40))",
          "CREATE TABLE SB_SOSU_KIJUN (SERKECODE INTEGER, C2 VARCHAR(10), C3 VARCHAR(10), W1 VARCHAR(10), W2 "
          "VARCHAR(10), AD1 VARCHAR(10), AD2 VARCHAR(10), AD3 VARCHAR(10), WC VARCHAR(10), SA VARCHAR(10), "
          "PYUJUN_PYUNCHA VARCHAR(10), AVGE VARCHAR(10), BEYNDONG_KESU VARCHAR(10), HARJNG_KESU VARCHAR(10))",
          "CREATE TABLE DANGA_TBL (C1 VARCHAR(10), C2 VARCHAR(10), C3 VARCHAR(10), W1 VARCHAR(10), W2 "
          "VARCHAR(10), S1 VARCHAR(10), S2 VARCHAR(10), S3 VARCHAR(10), G1 VARCHAR(10), G2 VARCHAR(10), G3 "
          "VARCHAR(10), AD1 VARCHAR(10), AD2 VARCHAR(10), AD3 VARCHAR(10))",
          "INSERT INTO sb_Serke VALUES (7, 'A-7', '표준배합', '2019-04-02', '2019-04-05', '2019-12-31', '박설계', "
          "'KSF4009 C/W', '40', '플라이애시', 'AE감수제', '', 'MPa', 'MPa')",
          "INSERT INTO sb_Serke VALUES (8, 'A-8', '', '2019-05-01', '', '', '', '표준편차', '40', '', '', '', "
          "'MPa', 'MPa')",
          "INSERT INTO sb_Serke VALUES (9, 'K-1', '', '2010-01-01', '', '', '', '', '', '', '', '', 'kgf', "
          "'kgf')",
          "INSERT INTO SB_TBL (SERKENO, SUNBUN, BEAHAPNO, BEAHAPBI, BEAHAPKANGDO, WC, SA, W1, W2, C1, C2, C3, "
          "S1, G1, G2, G3, AD1, DANYEEGUBUN) VALUES ('A-7', 1, '1', '25-24-12', '29.4', '50.0', '47.0', '170', "
          "'0', '300', '40', '0', '800', '100', '900', '0', '3.0', 'MPa')",
          "INSERT INTO SB_TBL (SERKENO, SUNBUN, BEAHAPNO, BEAHAPBI, WC, SA, W1, C1, S1, G1, DANYEEGUBUN) VALUES "
          "('A-7', 2, '2', '13-21-15', '52.0', '49.0', '175', '320', '820', '950', 'MPa')",
          "INSERT INTO SB_TBL (SERKENO, SUNBUN, BEAHAPNO, BEAHAPBI, DANYEEGUBUN) VALUES ('A-8', 1, '5', "
          "'25-24-15', 'MPa')",
          "INSERT INTO SB_TBL (SERKENO, SUNBUN, BEAHAPNO, BEAHAPBI, DANYEEGUBUN) VALUES ('A-8', 2, '5', "
          "'25-27-15', 'MPa')",
          "INSERT INTO SB_ILBAN_KIJUN VALUES (7, '55', '45', '175', '12', '2.8', '0', '4.5', '4.5', '4.5', "
          "'1.64', '0', 'AD포함안함', '혼합사용')",
          "INSERT INTO SB_SA_W_B_KIJUN VALUES (7, 1, '0.5', '0')",
          "INSERT INTO SB_SA_W_B_KIJUN VALUES (7, 7, '3', '9')",
          "INSERT INTO SB_SLUMP_KIJUN VALUES (7, 15, '1')",
          "INSERT INTO SB_SLUMP_KIJUN VALUES (7, 8, '-1')",
          "INSERT INTO SB_HOCHING_KIJUN VALUES (7, '20', '5', '1')",
          "INSERT INTO SB_KEJUR_KIJUN VALUES (7, 1, '25 이상', '3', '2')",
          "INSERT INTO SB_KANGDO_KIJUN VALUES (7, '24', '47', '170', '3', '', '10', '', '-9.4', '19.4', '', '')",
          "INSERT INTO SB_SAYUNG_JAJAE_KIJUN VALUES (7, 1, '100', '', '3.15', '', '시멘트', '1종')",
          "INSERT INTO SB_SAYUNG_JAJAE_KIJUN VALUES (7, 13, '0.8', '10', '1.05', '', 'AE감수제', '')",
          "INSERT INTO SB_SOSU_KIJUN VALUES (7, '정수', '정수', '정수', '정수', '2자리', '2자리', '2자리', "
          "'1자리', '1자리', '2자리', '2자리', '2자리', '3자리')",
          "INSERT INTO DANGA_TBL VALUES ('80', '60', '50', '1', '1', '15', '15', '15', '14', '13', '12', '900', "
          "'900', '950')"}) {
        // A new query for each statement, so the previous one is finished and released before the
        // next table is created or filled.
        QSqlQuery q(db);
        // ASSERT_TRUE returns from the function at the first failing statement, which is why this
        // helper has to return void. The failure is fatal for the running test, but the caller
        // openOlderDb still goes on and returns its open handle.
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString() << "\n" << sql;
    }
}

// The older database of a test: a new SQLite file in `dir`, or the Firebird database that QC_TEST_FB names (the
// program's own older databases are InterBase/Firebird files), emptied of the older tables first. Built with the
// three designs above; an invalid database and a failure when it cannot be opened.
inline QSqlDatabase openOlderDb(const QString& connectionName, const QString& dir)
{
    // Empty when the variable is unset or blank; both cases select SQLite.
    const QString fb = qEnvironmentVariable("QC_TEST_FB");
    // addDatabase replaces a connection already registered under this name, so two databases in
    // use at once need different names.
    QSqlDatabase db = QSqlDatabase::addDatabase(fb.isEmpty() ? "QSQLITE" : "QIBASE", connectionName);
    if (fb.isEmpty()) {
        // SQLite creates the file on opening. The directory has to exist and to outlive the
        // connection.
        db.setDatabaseName(QDir(dir).filePath("older.db"));
    } else {
        // The variable holds a connection string, from which the database, user and password are
        // taken by key.
        db.setDatabaseName(qcdb::connectionValue(fb, "Data Source"));
        db.setUserName(qcdb::connectionValue(fb, "User ID"));
        db.setPassword(qcdb::connectionValue(fb, "Password"));
        // Sets the client character set to UTF-8, so that the Korean texts pass between Qt and the
        // server without being garbled.
        db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
    }
    // On failure the caller gets an invalid handle, whose isOpen is false. The connection name
    // stays registered, so the caller's removeDatabase is still needed.
    if (!db.open()) {
        ADD_FAILURE() << "older database: " << db.lastError().text().toStdString();
        return QSqlDatabase();
    }
    // Only a server database can hold tables from an earlier run. Without this step the first
    // CREATE TABLE would fail on a table that already exists. Tables outside the list are left
    // alone.
    if (!fb.isEmpty()) {
        // Left by an earlier test on the same server database.
        const QStringList older = {"SB_SERKE",        "SB_TBL",          "SB_ILBAN_KIJUN",
                                   "SB_SA_W_B_KIJUN", "SB_SLUMP_KIJUN",  "SB_HOCHING_KIJUN",
                                   "SB_KEJUR_KIJUN",  "SB_KANGDO_KIJUN", "SB_SAYUNG_JAJAE_KIJUN",
                                   "SB_SOSU_KIJUN",   "DANGA_TBL"};
        QSqlQuery q(db);
        QStringList present;
        // Reads the names of the user relations from Firebird's catalogue. A null system flag
        // counts as 0, and TRIM removes the padding of the fixed-width name column. Unquoted names
        // are stored in upper case, so the table created as sb_Serke is found as SB_SERKE.
        if (!q.exec("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")) {
            ADD_FAILURE() << q.lastError().text().toStdString();
            return QSqlDatabase();
        }
        while (q.next())
            present << q.value(0).toString().trimmed();
        // Ends the select before the same query object is used for the drops, so no cursor stays
        // open on the catalogue.
        q.finish();
        // Dropping a missing table would be an error, so only names found in the catalogue are
        // dropped. A table name cannot be a bound parameter; it is joined into the text and comes
        // from the fixed list above. If a drop fails, the remaining tables stay, and the next run
        // looks at the catalogue again.
        for (const QString& table : older)
            if (present.contains(table) && !q.exec("DROP TABLE " + table)) {
                ADD_FAILURE() << q.lastError().text().toStdString();
                return QSqlDatabase();
            }
    }
    buildOlderDb(db);
    return db;
}
