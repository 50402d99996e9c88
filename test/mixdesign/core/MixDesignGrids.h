/*
 * Holds the grids of one mix design as plain models, so tests can fill, save, calculate and reload
 * a design without a form. The constructor lays the grids out, fillStandard() types a known design
 * into them, and context() and snapshot() turn their present content into the input of the save
 * documents and of the calculation. Both read the grids at the time of the call, so a cell changed
 * later needs a new context or snapshot. The mode chosen at construction decides some layouts and
 * the mode name passed on.
 */
#pragma once

#include "framework/core/GridAccess.h"
#include "mixdesign/core/KesanSettings.h"
#include "mixdesign/core/MixSnapshot.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "mixdesign/design/core/MixLoaders.h"
#include "mixdesign/design/core/MixSaveDocs.h"
#include "widgets/core/QcGridModel.h"

namespace mixtest {

// The grids of one design as the form lays them out, without widgets.
struct DesignGrids
{
    // The layouts come first because the setters and getters find cells by column and row names,
    // which an empty grid does not have.
    explicit DesignGrids(bool specified = true) : specified(specified)
    {
        using namespace mixdesign;
        DesignList_Layout(list);
        Header_Layout(header);
        KesanPanel_Layout(panel);
        KesanTable_Layout(kesan);
        MixTable_Layout(table, specified);
        // Has the same layout as table, so a removed row can be copied over by column index.
        MixTable_Layout(deleted, specified);
        IlbanKijun_Layout(ilban);
        SaWKijun_Layout(saw);
        SlumpKijun_Layout(slump);
        ChisuKijun_Layout(chisu);
        KejurKijun_Layout(kejur);
        KangdoKijun_Layout(kangdo);
        ItemKijun_Layout(items);
        KibonCfg_Layout(kibon, specified);
        ChamgoCfg_Layout(chamgo, specified);
        SosuCfg_Layout(sosu, specified);
        KitaBojung_Layout(kitaBojung);
        KitaIn_Layout(kita);
    }
    bool specified;
    QcGridModel list, header, panel, kesan, table, deleted, ilban, saw, slump, chisu, kejur, kangdo, items, kibon,
        chamgo, sosu, kitaBojung, kita;

    QString modeName() const { return specified ? QStringLiteral("시방배합") : QStringLiteral("시험배합"); }
    // The key parts match those of the MixDesignDb fixture. The design numbers are read from the
    // header, so they are empty or old until the header is filled.
    mixdesign::MixSaveContext context(const QString& inCd)
    {
        return {QStringLiteral("D"),
                QStringLiteral("S"),
                QStringLiteral("1-52P"),
                inCd,
                modeName(),
                Grid_GetNamed(header, "SERKE_NO"),
                Grid_GetNamed(header, "SERKE_NO2")};
    }
    // The calculation sees these eleven grids. The mix table, the panel and the calculation grid
    // are not among them; their rows are handed over separately.
    mixdesign::MixSnapshot snapshot()
    {
        return mixdesign::Mix_TakeSnapshot(
            {&header, &ilban, &saw, &slump, &chisu, &kejur, &kangdo, &items, &kibon, &chamgo, &sosu}, modeName());
    }
    // Finds the cell by column and row name, so the item rows may change their order without
    // breaking the data.
    void setItem(const char* row, std::initializer_list<std::pair<const char*, const char*>> cells)
    {
        for (const auto& [col, v] : cells)
            Grid_SetCellByNames(items, QString::fromUtf8(col), QString::fromUtf8(row), QString::fromUtf8(v));
    }
    // Here the row is a number: strengths are typed values and have no fixed row name.
    void setKangdo(int row, std::initializer_list<std::pair<const char*, const char*>> cells)
    {
        for (const auto& [col, v] : cells)
            Grid_SetCellByCol(kangdo, QString::fromUtf8(col), row, QString::fromUtf8(v));
    }
    // The standard design of the calculation tests, typed into the grids.
    void fillStandard()
    {
        Grid_SetNamed(header, "BKANGDO_GB", "표준편차");
        Grid_SetNamed(header, "WC_GB", "C/W관계식");
        Grid_SetNamed(header, "BEAHAP_GB", "표준배합");
        Grid_SetCellByCol(ilban, "용적공기량", 1, "4.5");
        for (const auto& [r, s] : {std::pair{1, "80"}, {2, "150"}, {3, "180"}})
            Grid_SetCellByCol(slump, "SLUMP", r, s);
        // Strength 24 is the one the test mixes such as 25-24-150 refer to; the C/W relation is
        // strength = -9.4 + 19.4 * C/W.
        setKangdo(2, {{"KANGDO", "24"},
                      {"SA_VALUE", "47"},
                      {"W_VALUE", "170"},
                      {"PCHA_VALUE", "3"},
                      {"CW_A_VALUE", "-9.4"},
                      {"CW_B_VALUE", "19.4"}});
        // A strength that is not a plain number, to be stored and read back as text.
        setKangdo(3, {{"KANGDO", "휨4.5"}, {"SA_VALUE", "40"}});
        setItem("시멘트1", {{"KIHO", "C1"}, {"YUL", "100"}, {"PMILDO", "3.15"}, {"SOSU", "정수"}});
        setItem("잔골재1", {{"KIHO", "S1"}, {"YUL", "100"}, {"PMILDO", "2.60"}, {"JORIPYUL", "2.8"}, {"SOSU", "정수"}});
        setItem("굵은골재1", {{"KIHO", "25G"}, {"YUL", "100"}, {"PMILDO", "2.65"}, {"SOSU", "정수"}});
        // Dosed at 0.8 % of the cement and shown with two decimals: 340 gives 2.72, where the
        // other materials are rounded to whole numbers.
        setItem("혼화제1", {{"KIHO", "AD1"}, {"YUL", "0.8"}, {"HEESUK", "0"}, {"SOSU", "2자리"}});
        setItem("사용수1", {{"KIHO", "W1"}, {"YUL", "100"}, {"SOSU", "정수"}});
    }
};

} // namespace mixtest
