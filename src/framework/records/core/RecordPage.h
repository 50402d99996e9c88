#pragma once

#include "framework/records/core/SaveResult.h"

#include <QStringList>
#include <functional>

// A page of a record that saves page by page (a tab of the mix design with its documents and a procedure of its
// own): the grids whose saved cells are the page's, the write of its documents and what follows once that write is
// stored. The record-form base iterates the pages a form registers: it tells which differ, and saves them together.
struct RecordPage
{
    // Object names of the page's grids: their saved cells (tag 100, and the data cells of a list-shaped grid's saved
    // columns) are compared to tell unsaved edits, and the base hears their changes.
    QStringList grids;
    // Writes the page's documents inside the write of every page saved with it; what the procedure gave, or why the
    // page was not sent. It shows nothing and leaves the page's views as they are: the write may still be rolled back.
    std::function<SaveResult()> save;
    // The write was committed: the page shows what it stores now (the base then takes its cells again). May be empty.
    std::function<void()> saved;
};
