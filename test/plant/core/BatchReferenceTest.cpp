// The older batch record's reference per batch through the field-mix engine: the design's specified mix of the batch's
// design code, recomputed for the batch's volume, moisture and 5-mm values (or, under "입도보정7", the cross contents
// of the plant's field-mix row in force at the batch's time), written under the columns of the option set's symbols; or
// the plant's set values where the site says so.
#include "plant/batch/core/BatchRecordMix.h"

#include <gtest/gtest.h>

namespace plant_batch_reference_test {

using namespace batchrecord;

namespace {

qcdb::RowSet rowSet(const QStringList& columns, const QList<QVariantList>& rows)
{
    qcdb::RowSet rs;
    rs.columns = columns;
    rs.rows = rows;
    return rs;
}

BatchMixSources sources()
{
    BatchMixSources s;
    const struct
    {
        const char* column;
        const char* value;
    } options[] = {{"BJ1", "입도보정1"},
                   {"BJ2", "표면수단식1"},
                   {"BJ3", "표면수보정재료 - 시방배합재료"},
                   {"BJ1_DECIMAL1", "1"},
                   {"BJ1_DECIMAL2", "0"},
                   {"BJ2_DECIMAL1", "1"},
                   {"BJ2_DECIMAL2", "0"},
                   {"BJ3_DECIMAL1", "0"},
                   {"M3_DECIMAL1", "0"},
                   {"SEND_M3_DECIMAL", "1"},
                   {"WRATE_DECIMAL", "3"},
                   {"RATE_DECIMAL", "3"},
                   {"C1", "C1"},
                   {"W1", "W1"},
                   {"S1", "S1"},
                   {"G1", "25G"},
                   {"AD1", "AD1"}};
    for (const auto& o : options)
        s.options.values.insert(QString::fromUtf8(o.column), QString::fromUtf8(o.value));
    s.designRows = rowSet({"SERKE_CD", "C1", "W1", "S1", "G1", "AD1"}, {{"3", "343", "175", "851", "921", "2.06"}});
    return s;
}

RowCells batch(const QString& m3 = "2", const QString& mos1 = "3.0")
{
    return {{"P_SNO", "03"},   {"P_TIME", "08:00:00"}, {"P_M3", m3},      {"P_MOS1", mos1},
            {"P_MOG1", "1.0"}, {"P_IPS1", "4.5"},      {"P_IPG1", "1.4"}, {"S_C1", "700"},
            {"S_W1", "300"},   {"S_S1", "1800"},       {"S_G1", "1850"}};
}

double n(const RowCells& r, const char* col)
{
    return r.value(QString::fromLatin1(col)).toDouble();
}

TEST(BatchReference, TheDesignsMixRecomputedForTheBatchUnderTheSetsSymbols)
{
    const BatchMixSources s = sources();
    const RowCells two = BatchReference_Calc(s, batch("2"));
    // "03" is design code 3; 25G is written under G1, the gravel's batch column.
    for (const char* col : {"P_C1", "P_W1", "P_S1", "P_G1", "P_AD1"})
        EXPECT_GT(n(two, col), 0) << col;
    EXPECT_FALSE(two.contains("P_25G"));
    // The batch's volume scales the mix (cement takes no moisture); a volume of 0 counts as 1 m³.
    const RowCells one = BatchReference_Calc(s, batch("1"));
    EXPECT_DOUBLE_EQ(n(one, "P_C1"), 343);
    EXPECT_DOUBLE_EQ(n(two, "P_C1"), 686);
    EXPECT_EQ(BatchReference_Calc(s, batch("0")), one);
    // Wetter sand: more sand weighed, less water added.
    const RowCells wet = BatchReference_Calc(s, batch("1", "6.0"));
    EXPECT_GT(n(wet, "P_S1"), n(one, "P_S1"));
    EXPECT_LT(n(wet, "P_W1"), n(one, "P_W1"));

    // A design code the design does not have: nothing specified, nothing to weigh against.
    RowCells unknown = batch("1");
    unknown.insert("P_SNO", "9");
    for (const auto& v : BatchReference_Calc(s, unknown))
        EXPECT_EQ(v.toDouble(), 0) << v.toStdString();

    // The site's switch: the plant's set values are the reference, untouched.
    BatchMixSources set = s;
    set.setValuesAsReference = true;
    const RowCells setValues = BatchReference_Calc(set, batch("2"));
    EXPECT_EQ(setValues.value("P_C1"), "700");
    EXPECT_EQ(setValues.value("P_G1"), "1850");
}

TEST(BatchReference, CrossContentsComeFromTheFieldMixRowInForceAtTheBatchTime)
{
    BatchMixSources s = sources();
    s.options.values.insert("BJ1", "입도보정7-1");
    // The plant's field-mix rows of the day: gravel in sand 2 % and sand in gravel 5 % from 07:00, 8 % and 12 % from
    // 09:00.
    s.fieldMixRows = rowSet({"INSPT_TIME", "G1_IN_S1", "S1_IN_G1", "AD_WATER", "SOLID_C"},
                            {{"07:00", "2", "5", "0", "0"}, {"09:00", "8", "12", "0", "0"}});
    const RowCells at8 = BatchReference_Calc(s, batch("1"));
    RowCells later = batch("1");
    later.insert("P_TIME", "10:30:00");
    const RowCells at1030 = BatchReference_Calc(s, later);
    EXPECT_NE(at8, at1030) << "the 09:00 row is in force at 10:30";

    BatchMixSources only7 = s;
    only7.fieldMixRows =
        rowSet({"INSPT_TIME", "G1_IN_S1", "S1_IN_G1", "AD_WATER", "SOLID_C"}, {{"07:00", "2", "5", "0", "0"}});
    EXPECT_EQ(at8, BatchReference_Calc(only7, batch("1"))) << "the 07:00 row is in force at 08:00";

    // Under cross contents the batch's own 5-mm values take no part.
    RowCells other5mm = batch("1");
    other5mm.insert("P_IPS1", "20");
    other5mm.insert("P_IPG1", "15");
    EXPECT_EQ(BatchReference_Calc(s, other5mm), at8);
    // Without them, they do.
    BatchMixSources plain = sources();
    EXPECT_NE(BatchReference_Calc(plain, other5mm), BatchReference_Calc(plain, batch("1")));
}

} // namespace

} // namespace plant_batch_reference_test
