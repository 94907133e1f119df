/*
 * Turns a drag's URLs into UTF-8 paths, skipping those that are not local; null data gives none.
 */
#include "framework/TDropFilesArgs.h"

#include <QMimeData>
#include <QUrl>

TDropFilesArgs TDropFilesArgs::FromMimeData(const QMimeData *data)
{
    TDropFilesArgs args;
    if (data && data->hasUrls())
        for (const QUrl &url : data->urls())
            if (url.isLocalFile())
                args.paths.push_back(url.toLocalFile().toStdString());
    return args;
}
