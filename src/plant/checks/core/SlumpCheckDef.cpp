/*
 * Describes the truck-mixer slump record as data: a list, a header with the date and lot, and a
 * detail table with one row per truck. The definition is built once, on the first call of
 * slumpCheckDef. The detail columns SL1, SL2, SL3 and DECISION are the ones slumpRow_Show reads
 * and writes by name, so these names must match there. The two slumps are typed and stored, while
 * the difference and verdict are computed from them.
 */
#include "plant/checks/core/PlantCheckDef.h"

#include "lookups/core/CommonLookups.h"

using namespace Qt::StringLiterals;

const PlantCheckDef& slumpCheckDef()
{
    static const PlantCheckDef def = plantCheck::withLayout([] {
        using plantCheck::hiddenCell;
        using recordLayout::columnField;
        using recordLayout::headerField;
        PlantCheckDef d;
        d.programId = u"QCC_0018_01"_s;
        d.formName = u"TFQCC_0018_01"_s;
        d.table = u"QM_QCC_0018"_s;
        d.readProc = u"QM_QCC_0018_LST01_SP"_s;
        d.listColumns = {{"", "", 20},
                         {"선택", "출력", 50},
                         {"INSPT_DT", "작업일자", 70},
                         {"PINSPT_DT", "검사기간", 180},
                         {"LOTNO", "로트번호", 100},
                         {"LOTSIZE", "로트크기", 64},
                         {"IN_CD", "시험코드", 0},
                         {"COUNT", "0", 0}};
        // These names are the list columns filled from the record; each must also appear in
        // listColumns above.
        d.listFields = {u"INSPT_DT"_s, u"PINSPT_DT"_s, u"LOTNO"_s, u"LOTSIZE"_s};
        FieldLayout date = headerField(u"INSPT_DT"_s, 1, 0, u"검사일자"_s);
        date.editor = FieldEditor::Date;
        // Visible cells stay in columns 0 to 3. Columns 4 to 7 have width 0 below and take the
        // hidden codes, among them MER_NM, which the staff cell refers to by name.
        d.header.fields = {date,
                           headerField(u"PINSPT_DT"_s, 1, 1, u"검사기간"_s),
                           headerField(u"LOTNO"_s, 1, 2, u"로트번호"_s),
                           headerField(u"LOTSIZE"_s, 3, 0, u"로트크기"_s),
                           plantCheck::staffCell(3, 1, u"관 리 자"_s, u"MER_NM"_s, QString()),
                           hiddenCell(u"IN_CD"_s, 4, 0),
                           hiddenCell(u"부문코드"_s, 4, 1),
                           hiddenCell(u"SUBSITE_CD"_s, 5, 0),
                           hiddenCell(u"PRODUCT_CD"_s, 5, 1),
                           hiddenCell(u"V_DIV"_s, 6, 0),
                           hiddenCell(u"SPMEMO"_s, 6, 1),
                           hiddenCell(u"MER_CD"_s, 7, 0),
                           hiddenCell(u"MER_NM"_s, 7, 1)};
        d.header.colWidths = {80, 200, 100, 150, 0, 0, 0, 0};
        d.header.rows = 3;
        // The inspection date, IN_CD and the site codes are absent, so clearing by this list
        // leaves them in place.
        d.clearableColumns = {u"PINSPT_DT"_s, u"LOTNO"_s, u"LOTSIZE"_s, u"MER_CD"_s, u"MER_NM"_s, u"SPMEMO"_s};
        d.itemPageCaption = u"검사내용"_s;

        PlantCheckRowsDef rows;
        rows.table = u"QM_QCC_0018_DETAIL"_s;
        // Name, caption and width of each column. The two slumps are in millimetres, the unit
        // kSlumpLimit is given in.
        rows.columns = {{u"CAR_CD"_s, u"차량번호"_s, 60},
                        {u"FILD_NM"_s, u"현장명"_s, 180},
                        {u"BEAHAPBI"_s, u"배합비"_s, 80},
                        {u"SL1"_s, u"1/4지점 슬럼프\r(mm)"_s, 100},
                        {u"SL2"_s, u"3/4지점 슬럼프\r(mm)"_s, 100},
                        {u"SL3"_s, u"슬럼프差\r(mm)"_s, 100},
                        {u"DECISION"_s, u"판정"_s, 40},
                        {u"REMARK"_s, u"비고/검사일자"_s, 120}};
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        // Filled by the lookup but also stored, so a saved row keeps its site and mix whatever the
        // day plan says later.
        FieldLayout site = columnField(u"FILD_NM"_s, FieldStore::Saved);
        site.editor = FieldEditor::Lookup;
        // The delivery site of a truck from the day's planned shipments (the QC day plan of the header's inspection
        // date): the site and its mix go into the row, the cursor on to the first slump.
        site.lookup = popLookup(u"믹서트럭출하예정표"_s, QString(),
                                {{u"FILD_NM"_s, u"FILD_NM"_s}, {u"BEAHAPBI"_s, u"BEAHAPBI"_s}});
        site.lookup.find = LookupFind::None;
        site.lookup.entryFrom = u"a_gr:INSPT_DT"_s;
        // Skips the mix column, since the lookup has just filled it.
        site.lookup.next = u"SL1"_s;
        FieldLayout sl1 = columnField(u"SL1"_s, FieldStore::Saved, right);
        sl1.editor = FieldEditor::Number;
        FieldLayout sl2 = columnField(u"SL2"_s, FieldStore::Saved, right);
        sl2.editor = FieldEditor::Number;
        sl2.enterNext = u"CAR_CD"_s; // the next truck, after the last the first
        // SL3 and DECISION are marked Computed and have no editor set, in contrast to the two
        // slumps, which take numbers.
        rows.fields = {columnField(u"CAR_CD"_s, FieldStore::Saved),
                       site,
                       columnField(u"BEAHAPBI"_s, FieldStore::Saved),
                       sl1,
                       sl2,
                       columnField(u"SL3"_s, FieldStore::Computed, right),
                       columnField(u"DECISION"_s, FieldStore::Computed),
                       columnField(u"REMARK"_s, FieldStore::Saved)};
        // Leaves out SL3 and DECISION: both follow from SL1 and SL2, so storing them could let
        // them drift from the readings or from the wording the site has chosen. A new typed column
        // has to be added to columns, fields and this list.
        rows.stored = {u"CAR_CD"_s, u"FILD_NM"_s, u"BEAHAPBI"_s, u"SL1"_s, u"SL2"_s, u"REMARK"_s};
        rows.firstField = u"CAR_CD"_s;
        rows.rowNamedBy = u"CAR_CD"_s; // a slump is the truck's
        rows.rowSequencePrefix = u"QCC18S"_s;
        rows.printDataSet = u"frxUserDataSet1_QCC_0018_01"_s;
        // rows is copied here, so a setting made on it after this line would not reach the
        // definition.
        d.rows = rows;
        d.versionChecked = false;
        d.newRecordEditor = u"INSPT_DT"_s;
        d.reportFile = u"레미콘믹서트럭슬럼프차시험.fr3"_s;
        d.printLayoutName = u"레미콘믹서트럭슬럼프차시험"_s;
        return d;
    }());
    return def;
}
