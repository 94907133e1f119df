/*
 * Keeps what a printout needs while it is drawn: its title, page size and a painter it does not
 * own.
 */
#include "framework/TPrintout.h"

#include <utility>

TPrintout::TPrintout(std::string title) : Title(std::move(title)) { }

TPrintout::~TPrintout() = default;

void TPrintout::QueryPageRange(int &minPage, int &maxPage, int &selFromPage, int &selToPage)
{
    minPage = maxPage = 1;
    selFromPage = selToPage = 0;
}

void TPrintout::SetPrintParams(QPainter *dc, QSize pageSize)
{
    DC = dc;
    PageSize = pageSize;
}
