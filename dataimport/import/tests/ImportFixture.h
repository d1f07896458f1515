#pragma once
// A local database for the import's tests: a little geography (two sub-regions of
// Italy behind three geographic links), the free-field rows of tGroup, and ways to
// stage rows as a transfer component would and to read tables back.
#include "FixtureDb.h"
#include "MessageRecorder.h"
#include "QtPrinters.h"

#include <QStringList>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

class ImportFixture : public ::testing::Test {
protected:
    ImportFixture();
    ~ImportFixture() override;

    // One staged customer: code, company, country, link code; the rest empty but
    // the free fields given from fGroup1 on.
    void stageCustomer(const QVariant& code, const QString& company, const QString& country, const QVariant& link,
                       const QVariantList& freeFields = {});
    // One staged sell-out row: customer, month, quantity, value, free fields from 1 on.
    void stageSellout(const QString& customer, const QVariant& month, double quantity, double value,
                      const QVariantList& freeFields = {});
    // A customer already in tCustomer.
    void addCustomer(const QString& code, const QString& company, const QString& subRegion = QStringLiteral("015"));

    // The rows of a query, fields joined by "|", null as "<null>".
    QStringList rows(const QString& sql) const;
    // tSelloutSummary against the sums of tSellout: the rows where they differ.
    QStringList summaryDifferences() const;
    // Stores a parameter and loads it (FYStartMonth, FYOffset …).
    void setParam(const QString& name, const QVariant& value);

    std::unique_ptr<FixtureDb> db;
    MessageRecorder messages;
    int filterRebuilds = 0;
};
