#pragma once

#include <QString>

// The demo's lot photos (the folder of the demo site's photo option, DATA/PHOTO of the program folder): copied there
// at the first start beside the demo database. A file already there is never replaced.
void DemoPhotos_Place(const QString& folder);
