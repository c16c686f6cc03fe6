#pragma once

#include <QDate>
#include <QString>

#include "bill_of_materials/bill.h"
#include "foundation/expected.h"

class QPagedPaintDevice;

// The bill as a printable document for the buyer: title and date, supplier and customer when
// given, whether prices hold VAT; the buyer's columns only (number, name, length, count, mass,
// price, cost; a note column only when some row fails); the totals with VAT.
QString BillDocumentHtml(const BillOfMaterials& bill, const QDate& date);

// Prints the bill on a printer or a PDF writer.
void PrintBill(const BillOfMaterials& bill, const QDate& date, QPagedPaintDevice* device);

// Writes the bill as a PDF file, whole or not at all.
Status WriteBillPdf(const BillOfMaterials& bill, const QDate& date, const QString& path);
