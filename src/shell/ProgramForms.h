#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TFmProgram;

// The form classes the program can create, by class name. Each built form adds its line to the table in
// ProgramForms.cpp.
using ProgramFormFactory = std::function<TFmProgram*()>;

// A new instance of the class (no parent, context empty); nullptr when the class is not built.
TFmProgram* ProgramForms_Create(const QString& className);
bool ProgramForms_IsBuilt(const QString& className);
// Every class name of the table, sorted.
QStringList ProgramForms_Classes();
// Adds or replaces a factory (tests use it to stand in forms); an empty factory takes the class out again.
void ProgramForms_Register(const QString& className, ProgramFormFactory factory);
// The factory registered for a class; empty when there is none (so that a stand-in can give the class back).
ProgramFormFactory ProgramForms_Factory(const QString& className);
