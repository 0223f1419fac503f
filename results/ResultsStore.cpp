#include "results/ResultsStore.h"

#include "common/CommonMod.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "results/ResultsFile.h"
#include "ui/Clock.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"

#include <QLabel>
#include <QSet>

#include <cmath>

namespace results {

db::Database &seisekiDB()
{
    if (!CommonMod::SeisekiDB)
        throw db::Error(db::err::ObjectNotSet);
    reopenIfMoved();
    return *CommonMod::SeisekiDB;
}

bool hasQueryDef(db::Database &database, const QString &name)
{
    const int count = database.queryDefCount();
    for (int i = 0; i < count; ++i) {
        if (database.queryDefName(i) == name)
            return true;
    }
    return false;
}

} // namespace results

namespace CommonMod {

namespace {

    constexpr int kSecondsPerDay = 86400;
    constexpr int kQueryNumbers = 10000;
    constexpr qint32 kFirstPreviousScore = 999999;
    const QString kRankQueryPrefix = QStringLiteral("Q_成績ﾗﾝｷﾝｸﾞ");

    // Two-digit year, month and day without leading zeros; the engine reads the year in a window
    // around the current one, so the stored date is today in any century.
    QString dateText(const QDate &d)
    {
        return QStringLiteral("%1/%2/%3")
            .arg(d.year() % 100, 2, 10, QLatin1Char('0'))
            .arg(d.month())
            .arg(d.day());
    }

    QString bestTwentySql(qint16 proNo)
    {
        return QStringLiteral(
            "SELECT [順位], [年], [組], [番], [氏名], [得点], [時間] AS [学習時間], "
            "[日付] AS [実 施 日], [ﾃｰﾌﾞﾙ名] FROM [T_成績記録] "
            "WHERE [ProNo] = %1 AND [順位] <= 20 ORDER BY [順位]")
            .arg(int(proNo));
    }

    // Scores of any numeric type compare by value; an empty score ties with nothing.
    bool sameScore(const db::Variant &a, const db::Variant &b)
    {
        return a.isNumeric() && b.isNumeric() && a.toDouble() == b.toDouble();
    }

    QString scoreCaption(ui::Form *unit)
    {
        const QLabel *scor = unit ? unit->findChild<QLabel *>(QStringLiteral("Scor")) : nullptr;
        if (!scor)
            throw db::Error(
                db::err::ControlNotFound, QStringLiteral("コントロール 'Scor' が見つかりません。"));
        return scor->text();
    }

} // namespace

void Seiseki_save(ui::Form *unit, qint16 proNo, const QString &proTitle)
{
    try {
        EndTime = qint32(std::nearbyint(ui::Clock::secondsSinceMidnight()));
        qint32 seconds = EndTime - StartTime;
        // A window opened before midnight and saved after it.
        if (seconds < 0)
            seconds += kSecondsPerDay;
        const auto minutes = qint32(std::nearbyint(seconds / 60.0));
        const QString timeText = QString::number(minutes) + QStringLiteral("分");

        db::Database &database = results::seisekiDB();
        // A row begun and not stored is dropped when the recordset goes.
        auto rows = database.openRecordset(QStringLiteral("T_成績記録"));
        auto player = database.openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        player->moveFirst();

        rows->addNew();
        rows->setField(QStringLiteral("ProNo"), db::Variant::integer(proNo));
        for (const char *field : { "年", "組", "番", "氏名" }) {
            const QString name = QString::fromUtf8(field);
            rows->setField(name, player->field(name));
        }
        rows->setField(QStringLiteral("得点"), scoreCaption(unit));
        rows->setField(QStringLiteral("日付"), dateText(ui::Clock::today()));
        rows->setField(QStringLiteral("時間"), timeText);
        rows->setField(QStringLiteral("ﾃｰﾌﾞﾙ名"), proTitle);
        rows->update();
        rows->close();
        player->close();
    } catch (const db::Error &e) {
        if (e.number() == db::err::ConversionError || e.number() == db::err::ZeroLengthText)
            ui::MsgBox(QStringLiteral("プレイヤーを正しく入力して下さい！"), ui::vbExclamation,
                QStringLiteral("エラーメッセージ"));
        else
            ui::MsgBox(ErrorText(e));
        return;
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
        return;
    }
    ui::MsgBox(QStringLiteral("成績の保存が完了しました。"), ui::vbInformation,
        QStringLiteral("確認メッセージ"));
}

void Rank_set(qint16 proNo)
{
    db::Database *database = nullptr;
    bool inTransaction = false;
    try {
        database = &results::seisekiDB();
        auto all
            = database->openRecordset(QStringLiteral("T_成績記録"), db::RecordsetType::Dynaset);
        all->setLockEdits(false);
        all->setSort(QStringLiteral("[得点] DESC "));
        all->setFilter(QStringLiteral("[ProNo] = ") + QString::number(proNo));
        auto sorted = all->openRecordset();
        sorted->setLockEdits(false);
        if (sorted->eof()) {
            ui::MsgBox(QStringLiteral("成績データがありません。"), ui::vbOKOnly,
                QStringLiteral("Nerinミレア"));
            return;
        }

        // One transaction for the whole unit; on a failure what was written is committed below.
        database->beginTrans();
        inTransaction = true;
        const QString score = QStringLiteral("得点");
        const QString rank = QStringLiteral("順位");
        int position = 1;
        int ties = 0;
        db::Variant previous(kFirstPreviousScore);
        for (sorted->moveFirst(); !sorted->eof(); sorted->moveNext()) {
            if (position > 32767)
                throw db::Error(db::err::Overflow, QStringLiteral("オーバーフローしました。"));
            const db::Variant current = sorted->field(score);
            ties = sameScore(current, previous) ? ties + 1 : 0;
            sorted->edit();
            sorted->setField(rank, db::Variant::integer(qint16(position - ties)));
            sorted->update();
            previous = current;
            ++position;
        }
        database->commitTrans();
        inTransaction = false;
    } catch (const std::exception &e) {
        if (inTransaction) {
            try {
                database->commitTrans();
            } catch (const std::exception &) {
                try {
                    database->rollback();
                } catch (const std::exception &) {
                }
            }
        }
        const int number = platform::handledErrorNumber();
        if (number == db::err::ChangedByOther)
            ui::MsgBox(QStringLiteral("更新中にデータが変更されました。"));
        else if (number == db::err::NoCurrentRecord)
            ui::MsgBox(QStringLiteral("データがありません。"));
        else
            ui::MsgBox(ErrorText(e));
    }
}

void Rank_DQ(qint16 proNo)
{
    db::Database *database = nullptr;
    bool inTransaction = false;
    try {
        ui::Clock::randomize();
        auto draw = [] {
            return kRankQueryPrefix + QString::number(int(kQueryNumbers * ui::Clock::rnd() + 1));
        };
        RankQuery = draw();
        database = &results::seisekiDB();
        // The names are read and the query made under one write lock, so that another copy of
        // the program sharing the file can neither take the name nor delete a query in between.
        database->beginTrans();
        inTransaction = true;
        QSet<QString> taken; // refused when made: a table holds the name
        for (;;) {
            QSet<QString> inUse = taken;
            const int count = database->queryDefCount();
            for (int i = 0; i < count; ++i)
                inUse.insert(database->queryDefName(i));

            // Random draws as long as they are likely to succeed, then a scan, so that a file
            // whose names are all taken by left-over queries cannot keep the search going for ever.
            for (int tries = 1; inUse.contains(RankQuery) && tries < kQueryNumbers; ++tries)
                RankQuery = draw();
            for (int n = 1; inUse.contains(RankQuery) && n <= kQueryNumbers; ++n)
                RankQuery = kRankQueryPrefix + QString::number(n);
            if (inUse.contains(RankQuery)) {
                // Left as it was, the name would show and then delete a left-over query.
                RankQuery.clear();
                throw db::Error(db::err::ObjectExists,
                    QStringLiteral("ランキング用のクエリ名 %1 から %2 まではすべて使用中です。")
                        .arg(kRankQueryPrefix + QLatin1Char('1'),
                            kRankQueryPrefix + QString::number(kQueryNumbers)));
            }
            try {
                database->createQueryDef(RankQuery, bestTwentySql(proNo));
                break;
            } catch (const db::Error &e) {
                if (e.number() != db::err::ObjectExists)
                    throw;
                taken.insert(RankQuery);
            }
        }
        database->commitTrans();
        inTransaction = false;
    } catch (const std::exception &e) {
        if (inTransaction) {
            try {
                database->rollback();
            } catch (const std::exception &) {
            }
        }
        ui::MsgBox(ErrorText(e));
    }
}

} // namespace CommonMod
