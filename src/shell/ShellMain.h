#pragma once

#include <functional>

class TERPMAIN;

// The program's start: instance lock, launch token, data module, working folders, first-start database, main window
// and message loop. whenShown (optional) runs once the main window has been shown with its menu.
int Shell_Main(int argc, char** argv, const std::function<void(TERPMAIN*)>& whenShown = {});

// Registers the stored procedures of every layer, built on the first look-up of one (qcdb::deferProcedures); the
// program does it once before the first form can call them.
void registerProcedures();

// Installs the toolkit's Korean texts for standard buttons and dialogs; false when they are not installed.
bool loadKoreanTranslations();
