#pragma once

#include "framework/records/core/SaveResult.h"
#include "shipping/product/core/ProductCertificate.h"
#include "shipping/product/core/ProductCheckDay.h"
#include "shipping/product/core/ProductCheckRecords.h"
#include "shipping/product/core/ProductJudgement.h"
#include "shipping/product/core/ProductLotCopy.h"
#include "shipping/productoptions/core/ProductOptionSets.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>

class QcGridModel;
namespace qcdb {
class QcDatabase;
}

// The product-inspection day as the form works on it, without a widget: the day read and the day as read, the
// selected delivery and lot, the delivery whose lots the lot grid shows, the option set and its rules, the sources of
// pasted lots. It writes the grids' models and reads them back (collect), judges what was typed, and says what a
// save writes (the deliveries and lots that differ from what was read). The form drives it and does only what needs
// a widget: dialogs, messages, focus, tab pages and which controls are enabled.
namespace shipping {

// The models of the form's grids (not owned).
struct ProductDayGrids
{
    QcGridModel* header = nullptr;      // in_t_gr: ORD_DT, OPTION_NO, OPTION_IN_CD, PRN_DT
    QcGridModel* deliveries = nullptr;  // in_b_gr
    QcGridModel* lots = nullptr;        // in_a_gr
    QcGridModel* deletedLots = nullptr; // in_a_del_gr
    QList<QcGridModel*> strengths;      // in tab order: 28, 7, 14, 91, 3, 00
};

// What the controls around the grids follow; each is called after the grids were written.
struct ProductDayView
{
    std::function<void(bool any)> deliveriesShown;
    // The lots of the selected delivery are shown (any: it has lots); the other age's tab reads otherAgeTab. The
    // strength sheet is shown right after.
    std::function<void(bool any, const QString& otherAgeTab)> lotsShown;
    // The option set steers the grids: rejectsLots tells whether failed lots are entered ("불합격로트처리").
    std::function<void(bool rejectsLots)> optionsApplied;
};

class ProductDaySession
{
public:
    ProductDaySession(ProductDayGrids grids, std::function<qcdb::QcDatabase&()> db, ProductDayView view = {});

    void setContext(const QString& dept, const QString& site, const QString& product, const QString& kind);
    const QString& kind() const { return m_kind; }
    bool internal() const;
    QString header(const QString& name) const;
    void setHeader(const QString& name, const QString& value);
    QString orderDay() const { return header(QStringLiteral("ORD_DT")); }

    // The day as last collected (call collect() first for what the grids show now), and as read or saved.
    ProductDay& day() { return m_day; }
    const ProductDay& loaded() const { return m_loaded; }
    const ProductOptionSet& options() const { return m_options; }
    const InspectionRules& rules() const { return m_rules; }
    bool hasDeliveries() const { return !m_day.deliveries.isEmpty(); }
    int selected() const { return m_sel; }
    int selectedLotIndex() const { return m_lotSel; }
    ProductDelivery* selectedDelivery();
    ProductLot* selectedLot(); // of the selected delivery; nullptr when it has none
    // Whether the selected delivery has its plan number (lots are entered only under one).
    bool selectedHasPlan();
    // True while the session writes the grids: their current-cell changes are its own, not the user's.
    bool showing() const { return m_showing > 0; }

    // --- reading, comparing and saving ---
    // Reads the day (shown by showFetched) and answers the record the form's base opens: the day as its key, IN_CD.
    // Throws qcdb::DbError.
    qcdb::RowSet fetch(const QString& ordDt);
    // The day fetched becomes the day shown and the day as read; the selected delivery stays where it can.
    void showFetched();
    // The day's option set (empty code: the site's current one) and the grids it steers.
    void optionLoad(const QString& code);
    void applyOptions();
    // The grids' cells back into the day: every delivery, and the lots under the delivery whose lots the grid shows.
    void collect();
    // The four documents with every row, to compare for unsaved edits.
    QStringList state() const;
    // The day's rows as stored now, every table its saves and deletes write (for the two-client check). Throws
    // qcdb::DbError.
    qcdb::RowSet stored(const QString& ordDt);
    // Writes what differs from the day as read; shows nothing.
    SaveResult save();
    // After a save: the day read again and shown, no deleted lot waiting.
    void saved();
    // Whether the delivery differs from the day as read (the save would write it).
    bool deliveryChanged(int index) const;

    // --- showing ---
    void showKindColumns();
    void showDeliveries();
    void showLots();
    void showStrengths();
    // The strength grid of the tab shows the option set's specimen rows for its age; their count.
    int showSpecimenRows(int tab);
    // The delivery the next showing selects (0-based).
    void select(int index) { m_sel = std::max(0, index); }
    // The selected delivery (0-based): its row current, its lots shown from the first.
    void selectDelivery(int index);
    // The shipment grid's current row back on the selected delivery (a move the user called off).
    void keepDeliveryRow();
    // The lot grid's current row (1-based) became another lot: its sheet shown. False when it is no move of the user.
    bool lotRowChanged(int row);
    // Shows the day from its first delivery.
    void showFromFirst();

    // --- edits ---
    // A field of a grid was typed or picked: the option set chosen, the other age, a reading or a strength; what
    // follows it is judged and shown.
    void fieldEdited(const QcGridModel* grid, const QString& field, int row);
    // The day plan's ticked items taken into the day; the message to show: what the import did, delivery by
    // delivery, or why it took nothing. A delivery that holds lots or stands behind an issued certificate takes a
    // changed plan item only when `confirm` says yes (see productPlanImport). Throws qcdb::DbError.
    QString importPlan(const PlanConfirm& confirm = {});
    // The ticked lots (0-based) that issued certificates stand on: the message that refuses their delete, or empty.
    QString lotsDeleteRefusal(const QList<int>& ticked);
    // A delivery added by hand (external kinds), its plan number cell current.
    void addDelivery();
    // New lots of the selected delivery, the last one current; false when it has no plan number.
    bool addLots();
    // The ticked rows (0-based) of the lot grid.
    QList<int> tickedLots() const;
    void removeLots(const QList<int>& ticked);
    // The ticked deliveries deleted from the database and from the day; on failure nothing changes.
    SaveResult deleteTickedDeliveries();
    // Cells of the selected delivery set (the non-conformance entry), as an edit of its row.
    void setDeliveryCells(const QList<QPair<QString, QString>>& cells);
    // Whether the shipment grid's cell is the plan number of a delivery added by hand (its plan is picked).
    bool planPickable(int col, int row) const;
    // A plan item picked for delivery `index` (added by hand).
    void planItemTaken(int index, const ProductCells& item);
    // The shipment columns the option set leaves out (the plan picker hides them too).
    QStringList hiddenShipColumns() const;
    // Why the selected lot's photo cannot be registered (the lot is not stored, the site names no photo folder), or
    // empty. Reads the site's options.
    QString photoRefusal();
    // The photo dialog stored the lot's photo name: the day and the day as read take it.
    void photoNamed(int lot, const QString& name);
    // The remark of the selected delivery's row (REMARK_SP), and its edit.
    QString remark() const;
    void setRemark(const QString& text);

    // --- copies ---
    // The source a lot copy keeps: the selected lot when it is stored (else empty).
    ProductCopySource lotCopySource();
    // The source a customer-lot copy keeps: the selected delivery (or the stored one it shows the lots of).
    ProductCopySource deliveryCopySource();
    // The pastes into the selected lot / delivery; nullopt when the day has no delivery.
    std::optional<PasteOutcome> pasteLot(const ProductCopySource& source);
    std::optional<PasteOutcome> pasteDelivery(const ProductCopySource& source);
    // What the lot grid shows for a pasted lot's OLD_LOT_IN_CD.
    QString lotSourceText(const QString& lotCode) const;

    // --- printing ---
    void setAllPrintBoxes(bool on);
    // A box of the shipment grid clicked; false when it is no print box of a delivery.
    bool printBoxClicked(int col, int row, bool checked);
    // Before an external certificate: the ticked deliveries without a judged lot untied; their names.
    QStringList clearUnjudgedTicks();
    // The certificate request of the day (folders, blank and confirmer are the caller's).
    CertRequest certificateRequest(CertFormat format) const;

private:
    void refreshLotSources();
    void judgeLot(int lot);
    void strengthEdited(const QcGridModel& grid, const QString& field, int row);
    QcGridModel& b() const { return *m_grids.deliveries; }
    QcGridModel& a() const { return *m_grids.lots; }

    ProductDayGrids m_grids;
    std::function<qcdb::QcDatabase&()> m_db;
    ProductDayView m_view;
    QString m_dept, m_site, m_product, m_kind;
    ProductDay m_day;     // what the grids show, collected before every comparison and save
    ProductDay m_loaded;  // as read or saved
    ProductDay m_pending; // read by the last fetch, shown next
    ProductOptionSet m_options;
    InspectionRules m_rules;
    int m_sel = 0;     // selected delivery (0-based); the grid's row is m_sel + 1
    int m_lotSel = 0;  // selected lot of it (0-based)
    int m_lotsOf = -1; // the delivery whose lots the lot grid shows (set by showLots)
    int m_showing = 0;
    QHash<QString, ProductLotSource> m_lotSources;
};

} // namespace shipping
