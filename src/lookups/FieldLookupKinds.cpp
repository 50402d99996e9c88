/*
 * Registers the handlers that turn a lookup request into a modal choice and the choice into a hash
 * of named values. Both answer nothing when the user gives up, which differs from an answer with
 * empty values.
 */
#include "lookups/FieldLookupKinds.h"

#include "framework/TFmProgram.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/core/LookupFollowUps.h"
#include "lookups/TFB_POP.h"
#include "lookups/core/PopKinds.h"
#include "qcdb/core/DbError.h"
#include "widgets/QcGrid.h"

#include <QDialog>

void registerFieldLookups()
{
    // The initializer of a function-local static runs once, even when threads race to it; the
    // returned value just gives the static something to hold.
    static const bool once = [] {
        fieldLookups::add(QStringLiteral("staff"), [](const LookupRequest& r) -> LookupAnswer {
            QString name, code;
            if (r.grid ? !TFB_POP::PickStaff(r.form, r.grid, r.col, r.row, name, code)
                       : !TFB_POP::PickStaff(r.form, r.under, r.current, name, code))
                return std::nullopt;
            return QHash<QString, QString>{{QStringLiteral("name"), name},
                                           {QStringLiteral("code"), code},
                                           {QStringLiteral("shown"), TFB_POP::cellValue(name, code)}};
        });
        fieldLookups::add(QStringLiteral("pop"), [](const LookupRequest& r) -> LookupAnswer {
            const FieldLookup& l = r.field->lookup;
            // A list nobody declared would open empty: the field is refused with its name instead.
            if (!popKind(l.source))
                throw qcdb::DbError(fieldLookupRules::unknownKindMessage(l.source));
            // The entry text starts the filter and the field's column values are then added to it
            // as equalities.
            PopFilter filter = PopFilter::entry(r.entry);
            for (const auto& [column, value] : r.filters)
                filter.equal(column, value);
            TFB_POP pop(r.form);
            r.form->copyContextTo(&pop);
            // From a cell the list opens just under it, from an edit box under the box; from a button where lists open.
            if (r.grid)
                pop.placeUnderCell(r.grid, r.col, r.row);
            else if (r.under)
                pop.placeUnder(r.under);
            pop.Pop_DataLoad(l.source, filter);
            switch (l.find) {
            case LookupFind::None:
                break;
            case LookupFind::Locate:
                // The text to locate is the request's current text, or its located text when the
                // field names a locateFrom.
                if (!l.locate.isEmpty())
                    pop.Pop_Locate(l.locate, l.locateFrom.isEmpty() ? r.current : r.located);
                break;
            case LookupFind::Search:
                pop.Pop_Serch(l.locate, r.current);
                break;
            case LookupFind::Prepare:
                // With a locateFrom the text itself decides: "ab/12" holds a slash, so the
                // request's located text is looked up in the locate column, while a plain "ab" is
                // searched in the name column.
                if (l.locateFrom.isEmpty())
                    pop.Pop_Prepare(r.current, l.locate, l.nameColumn);
                else if (r.current.contains(u'/'))
                    pop.Pop_Locate(l.locate, r.located);
                else
                    pop.Pop_Serch(l.nameColumn, r.current);
                break;
            }
            if (TFmProgram::ExecDialog(&pop) != QDialog::Accepted)
                return std::nullopt;
            // Every column of the chosen row: the writes and the follow-up take what they name.
            QHash<QString, QString> answer;
            for (const QString& column : pop.pop_gr->model()->columnHeaders())
                if (!column.isEmpty())
                    answer.insert(column, pop.chosen(column));
            // Columns named by the writes are added by name even when the headers lack them; one
            // already there is just replaced by the same cell.
            for (const auto& write : l.writes)
                answer.insert(write.second, pop.chosen(write.second));
            return answer;
        });
        return true;
    }();
    Q_UNUSED(once);
}
