/*
 * Builds the lookup declarations for a material header's tree, maker and inspector cells. The
 * maker and the inspector name their popup list, how it is positioned and which hidden cells a
 * pick fills. Their visible "name/code" cells are written by a follow-up that nameCodeFollowUp
 * registers and the declaration refers to by name.
 */
#include "lookups/core/MaterialHeaderLookups.h"

#include "framework/records/core/LookupFollowUps.h"

using namespace Qt::StringLiterals;

namespace materialLookups {

FieldLookup materialTree()
{
    FieldLookup l;
    l.kind = kMaterialTree;
    return l;
}

QString nameCodeFollowUp(const QList<NameCodeField>& shown)
{
    QStringList parts;
    for (const NameCodeField& f : shown)
        parts << f.field + u'=' + f.nameColumn + u'/' + f.codeColumn;
    // The name spells out the fields and columns, so equal lists share one registration. The
    // inspector's is "nameCode:검사자=MER/MER_CD".
    const QString name = u"nameCode:"_s + parts.join(u';');
    // Declaring the same lookup again finds the name and adds nothing. The function keeps its own
    // copy of shown, because it outlives this call.
    if (!fieldFollowUps::find(name))
        fieldFollowUps::add(name, [shown](const FollowUpRequest& r) {
            FieldWrites writes;
            for (const NameCodeField& f : shown)
                writes.append({f.field, r.answer.value(f.nameColumn) + u'/' + r.answer.value(f.codeColumn)});
            return writes;
        });
    return name;
}

FieldLookup maker(const MakerCells& cells, bool searchesTypedName, const QString& next)
{
    FieldLookup l;
    l.kind = u"pop"_s;
    l.source = u"제조자명"_s;
    l.find = searchesTypedName ? LookupFind::Prepare : LookupFind::Locate;
    l.locate = u"FILD_CD"_s;
    l.locateFrom = u"생산공장"_s;
    l.nameColumn = u"CUST_NM"_s;
    l.writes = {{cells.customerCode, u"CUST_CD"_s},
                {cells.plantCode, u"FILD_CD"_s},
                {u"MAKER"_s, u"CUST_NM"_s},
                {u"MAKEFA"_s, u"FILD_NM"_s}};
    l.followUp =
        nameCodeFollowUp({{u"제조자명"_s, u"CUST_NM"_s, u"CUST_CD"_s}, {u"생산공장"_s, u"FILD_NM"_s, u"FILD_CD"_s}});
    l.next = next;
    return l;
}

FieldLookup inspector(const QString& nameField, const QString& next)
{
    FieldLookup l;
    l.kind = u"pop"_s;
    l.source = u"검사자"_s;
    l.find = LookupFind::Prepare;
    l.locate = u"MER_CD"_s;
    l.nameColumn = u"MER"_s;
    l.writes = {{u"MER_CD"_s, u"MER_CD"_s}, {nameField, u"MER"_s}};
    l.followUp = nameCodeFollowUp({{u"검사자"_s, u"MER"_s, u"MER_CD"_s}});
    l.next = next;
    return l;
}

} // namespace materialLookups
