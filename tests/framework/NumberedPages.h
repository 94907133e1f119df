#pragma once
// A printout for print-job tests: pages that each show their number.

#include "framework/TPrintout.h"

#include <QPainter>
#include <QRect>
#include <QString>

#include <vector>

namespace printtest {

// A printout of `pages` pages, each with its number on it, that notes which
// pages it rendered.
class NumberedPages : public TPrintout {
public:
    explicit NumberedPages(int pages, int minPage = 0, int maxPage = 0)
        : TPrintout(""), pages_(pages), min_(minPage), max_(maxPage)
    { }

    void QueryPageRange(int &minPage, int &maxPage, int &selFrom, int &selTo) override
    {
        minPage = min_;
        maxPage = max_;
        selFrom = selTo = 0;
    }
    void PrepareJob() override { prepared = DC != nullptr && PageSize.width() > 0 && PageSize.height() > 0; }
    bool PageExists(int page) override { return pages_ < 0 || page <= pages_; }
    void RenderPage(int page, QRect &area) override
    {
        rendered.push_back(page);
        areas.push_back(area);
        DC->drawText(100, 100, QStringLiteral("Page %1").arg(page));
    }

    bool prepared = false;
    std::vector<int> rendered;
    std::vector<QRect> areas;

private:
    int pages_, min_, max_;
};

} // namespace printtest
