#pragma once
// A failed operation must let the database go before its box waits for the
// user: while each box shows, another connection to the same database file
// writes a row of its own and commits, with a short wait. Every box is then
// handed on to the prompt service it stood in for (the fixture's scripted
// one, which records and answers it); that service is put back at the end.

#include "platform/sql/connection.h"
#include "platform/sql/embeddedfile.h"
#include "platform/ui/promptservice.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

class BoxWriteCheck final : public pr::ui::PromptService {
public:
    explicit BoxWriteCheck(QString file) : file_(std::move(file))
    {
        previous_ = &pr::ui::prompts();
        pr::ui::setPromptService(this);
    }
    ~BoxWriteCheck() override
    {
        if (&pr::ui::prompts() == this)
            pr::ui::setPromptService(previous_);
    }
    BoxWriteCheck(const BoxWriteCheck&) = delete;
    BoxWriteCheck& operator=(const BoxWriteCheck&) = delete;

    int showBox(const pr::ui::PromptRequest& request) override
    {
        writeWhileShown(request.text);
        return previous_->showBox(request);
    }

    // The same check while a window of its own (not a box) waits for the user.
    void writeWhileShown(const QString& what)
    {
        texts_ << what;
        const int limit = pr::sql::busyWaitLimit();
        pr::sql::setBusyWaitLimit(300);
        pr::sql::SqlError error;
        auto other = pr::sql::Connection::openEmbedded(file_, pr::sql::Connection::OpenMode::MustExist, &error);
        const bool written = other
                             && other->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS INA_STANICA (X INTEGER)")).ok
                             && other->execute(QStringLiteral("INSERT INTO INA_STANICA VALUES(1)")).ok
                             && other->commit(&error);
        pr::sql::setBusyWaitLimit(limit);
        if (!written)
            whileLocked_ << what;
    }

    // Every box shown, and those during which the other write was refused.
    const QStringList& texts() const { return texts_; }
    const QStringList& whileLocked() const { return whileLocked_; }

private:
    QString file_;
    PromptService* previous_ = nullptr;
    QStringList texts_;
    QStringList whileLocked_;
};

// One write that fails, for a table of them: `fault` readies the database
// to refuse it, `run` does the operation (with the check, for the windows of
// its own it shows) and `told` is a part of the box that tells the failure.
template <class Fixture>
struct FailedWrite {
    const char* name;
    std::function<void(Fixture&)> fault;
    std::function<void(Fixture&, BoxWriteCheck&)> run;
    const char* told;
};

// Readies the fault and runs the operation on the database `file`: it must
// tell a box holding `told`, and the database must be free while each of
// its boxes shows.
template <class Fixture>
void expectFreeWhileTold(std::type_identity_t<Fixture>& fixture, const FailedWrite<Fixture>& write, const QString& file)
{
    write.fault(fixture);
    BoxWriteCheck boxes(file);
    write.run(fixture, boxes);
    EXPECT_FALSE(boxes.texts().filter(QString::fromUtf8(write.told)).isEmpty())
        << "told: " << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(boxes.whileLocked(), QStringList());
}

// Names the instances of a table of failed writes after their cases.
template <class Fixture>
auto failedWriteName(const QList<FailedWrite<Fixture>>& writes)
{
    return [&writes](const ::testing::TestParamInfo<int>& info) { return std::string(writes.at(info.param).name); };
}

// The test of a fixture `Suite` of the embedded database (its file
// SQL_PR.sqlite in `dir`, its connection `conn`) whose static cases() gives
// a table of failed writes: each case on a fresh database, named after it.
#define FAILED_WRITE_TESTS(Suite)                                                                                      \
    TEST_P(Suite, TheDatabaseIsFreeWhileTheFailureIsTold)                                                              \
    {                                                                                                                  \
        expectFreeWhileTold(*this, cases().at(GetParam()), dir.filePath(QStringLiteral("SQL_PR.sqlite")));             \
        EXPECT_FALSE(conn->inTransaction());                                                                           \
    }                                                                                                                  \
    INSTANTIATE_TEST_SUITE_P(EveryWrite, Suite, ::testing::Range(0, int(Suite::cases().size())),                       \
                             failedWriteName(Suite::cases()))
