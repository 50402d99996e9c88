#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TFmProgram;

// The programs of the menu and the form classes they open: one list in ProgramForms.cpp, where each built form adds
// its line (`form<TFQCA_0009_01>()`: the class "TF" + id opens that id).
using ProgramFormFactory = std::function<TFmProgram*()>;

// A new instance of the class (no parent, context empty): a form of the menu's list or one that another module's form
// opens by its class (the main window answers ProgramForm_Create with it); nullptr when the class is not built.
TFmProgram* ProgramForms_Create(const QString& className);
bool ProgramForms_IsBuilt(const QString& className);
// Every class name of the table, sorted.
QStringList ProgramForms_Classes();
// Adds or replaces a factory (tests use it to stand in forms, or to add a form of their own, which then opens the id
// of its class name as a listed form does); an empty factory takes the class out again.
void ProgramForms_Register(const QString& className, ProgramFormFactory factory);
// The factory registered for a class; empty when there is none (so that a stand-in can give the class back).
ProgramFormFactory ProgramForms_Factory(const QString& className);

// The class name a program id opens: "TF" + id as a rule, the shared classes and master-data forms as the list names
// them. Empty for an id that opens no form (MM0_0020_01) and for ids the program does not know.
QString Program_FormClass(const QString& progId);
// Every program id the list knows, in the list's order.
QStringList Program_Ids();
// The ids whose form is a member of a record family (a form on FamilyRecordForm).
QStringList Program_FamilyMemberIds();
