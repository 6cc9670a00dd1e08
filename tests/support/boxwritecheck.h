#pragma once
// A failed save must release the database before its box waits for the
// user: while each box shows, another connection to the same database file
// tries a write with a short wait. Stands in for the message boxes (answered
// as the scripted service answers an unqueued box) and puts back the service
// it replaced.

#include "platform/sql/connection.h"
#include "platform/sql/embeddedfile.h"
#include "platform/ui/promptservice.h"

#include <QStringList>

class BoxWriteCheck final : public pr::ui::PromptService {
public:
    // `sql` is the other connection's write, committed at once.
    BoxWriteCheck(QString file, QString sql) : file_(std::move(file)), sql_(std::move(sql))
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
        texts_ << request.text;
        const int limit = pr::sql::busyWaitLimit();
        pr::sql::setBusyWaitLimit(300);
        pr::sql::SqlError error;
        auto other = pr::sql::Connection::openEmbedded(file_, pr::sql::Connection::OpenMode::MustExist, &error);
        const bool written = other && other->execute(sql_).ok && other->commit(&error);
        pr::sql::setBusyWaitLimit(limit);
        if (!written)
            whileLocked_ << request.text;
        return request.buttons == pr::ui::BoxButtons::Ok ? pr::ui::IDOK : pr::ui::closedBoxCode(request.buttons);
    }

    // Every box shown, and those during which the other write was refused.
    const QStringList& texts() const { return texts_; }
    const QStringList& whileLocked() const { return whileLocked_; }

private:
    QString file_;
    QString sql_;
    PromptService* previous_ = nullptr;
    QStringList texts_;
    QStringList whileLocked_;
};
