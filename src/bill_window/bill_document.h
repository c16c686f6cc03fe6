#pragma once

#include <QDate>
#include <QString>

#include "bill_of_materials/bill.h"

class QPrinter;

// The bill as a printable document for the buyer: title and date, supplier and customer when
// given, whether prices hold VAT; the buyer's columns only (number, name, length, count, mass,
// price, cost; a note column only when some row fails); the totals with VAT.
QString BillDocumentHtml(const BillOfMaterials& bill, const QDate& date);

// Prints the bill on the printer, which may be a PDF file printer.
void PrintBill(const BillOfMaterials& bill, const QDate& date, QPrinter* printer);

// Writes the bill as a PDF file; the error text, or empty on success.
QString WriteBillPdf(const BillOfMaterials& bill, const QDate& date, const QString& path);
