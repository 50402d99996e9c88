#include "lookups/FieldLookupKinds.h"

#include "framework/FieldBehaviour.h"
#include "framework/TFmProgram.h"
#include "lookups/TFB_POP.h"

#include <QDialog>

void registerFieldLookups()
{
    static const bool once = [] {
        fieldLookups::add(QStringLiteral("staff"), [](const LookupRequest& r) -> LookupAnswer {
            QString name, code;
            if (!TFB_POP::PickStaff(r.form, r.grid, r.col, r.row, name, code))
                return std::nullopt;
            return QHash<QString, QString>{
                {QStringLiteral("name"), name}, {QStringLiteral("code"), code}, {QStringLiteral("shown"),
                                                                                  TFB_POP::cellValue(name, code)}};
        });
        fieldLookups::add(QStringLiteral("pop"), [](const LookupRequest& r) -> LookupAnswer {
            TFB_POP pop(r.form);
            r.form->copyContextTo(&pop);
            pop.placeUnderCell(r.grid, r.col, r.row);
            pop.Pop_DataLoad(r.field->lookup.source);
            if (!r.field->lookup.locate.isEmpty())
                pop.Pop_Locate(r.field->lookup.locate, r.current);
            if (TFmProgram::ExecDialog(&pop) != QDialog::Accepted)
                return std::nullopt;
            QHash<QString, QString> answer;
            for (const auto& write : r.field->lookup.writes)
                answer.insert(write.second, pop.chosen(write.second));
            return answer;
        });
        return true;
    }();
    Q_UNUSED(once);
}

FieldLookup staffLookup(const QString& shownField, const QString& nameField)
{
    FieldLookup l;
    l.kind = QStringLiteral("staff");
    l.writes = {{shownField, QStringLiteral("shown")},
                {QStringLiteral("MER_CD"), QStringLiteral("code")},
                {nameField, QStringLiteral("name")}};
    return l;
}

FieldLookup popLookup(const QString& source, const QString& locate, const QList<QPair<QString, QString>>& writes)
{
    FieldLookup l;
    l.kind = QStringLiteral("pop");
    l.source = source;
    l.locate = locate;
    l.writes = writes;
    return l;
}
