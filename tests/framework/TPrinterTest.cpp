/*
 * Checks how a printer sets itself up, with nothing printed: made without arguments it takes the
 * print system's default printer or falls back to a PDF file, and made from three names it keeps
 * them as given.
 */
#include "framework/TPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

TEST(PrinterTest, DefaultPrinterIsThePrintSystemsOrThePdfFilePrinter)
{
    TPrinter printer;
    const TPrinter::TData &setup = printer.GetSetup();
    EXPECT_EQ(setup.Error, 0u) << "printing works on every desktop";
    // -1 in both fields goes with no page range having been chosen yet.
    EXPECT_EQ(setup.FromPage, -1);
    EXPECT_EQ(setup.ToPage, -1);
    EXPECT_EQ(setup.Copies, 1);
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    // The machine running the test decides the branch, so one run checks just one of them.
    if (system.isNull()) {
        EXPECT_EQ(setup.GetDeviceName(), "PDF");
        EXPECT_EQ(setup.GetDriverName(), "pdf");
        EXPECT_FALSE(setup.GetOutputName().empty());
        EXPECT_EQ(printer.GetPrinter().outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(printer.GetPrinter().outputFileName().toStdString(), setup.GetOutputName());
    } else {
        EXPECT_EQ(setup.GetDeviceName(), system.printerName().toStdString());
        EXPECT_EQ(printer.GetPrinter().outputFormat(), QPrinter::NativeFormat);
    }
}

TEST(PrinterTest, PrinterMadeFromNamesKeepsThemExactly)
{
    TPrinter printer("HP LaserJet", "HPPCL", "LPT1:");
    EXPECT_EQ(printer.GetSetup().GetDeviceName(), "HP LaserJet");
    EXPECT_EQ(printer.GetSetup().GetDriverName(), "HPPCL");
    EXPECT_EQ(printer.GetSetup().GetOutputName(), "LPT1:");
    EXPECT_EQ(printer.GetSetup().Error, 0u);
}
