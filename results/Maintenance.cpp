#include "results/Maintenance.h"

#include "common/CommonMod.h"
#include "db/Database.h"
#include "results/ResultsFile.h"
#include "results/ResultsStore.h"
#include "ui/Clock.h"
#include "ui/MsgBox.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace results {

namespace {

    CompactStepHook &stepHook()
    {
        static CompactStepHook hook;
        return hook;
    }

    void step(CompactStep s)
    {
        // An empty hook tests false and is passed over. A hook that throws lands in the same
        // handler as a failing file operation of that stage.
        if (const CompactStepHook &hook = stepHook())
            hook(s);
    }

    bool isResultsDatabase(const QString &path)
    {
        // Being intact is not enough: the file must also hold both tables before it may replace
        // the results. An error while opening it counts as a no.
        if (!db::isIntact(path))
            return false;
        try {
            const QStringList tables = db::Database::open(path)->tableNames();
            return tables.contains(QStringLiteral("T_成績記録"))
                && tables.contains(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        } catch (const std::exception &) {
            return false;
        }
    }

} // namespace

void setCompactStepHook(CompactStepHook hook)
{
    stepHook() = std::move(hook);
}

} // namespace results

namespace CommonMod {

namespace {

    const QString kDeleteQuery = QStringLiteral("YQ成績記録初期化");

    // Neither the results file nor a copy of it can be trusted: nothing is deleted.
    void cannotCompact()
    {
        if (!QFileInfo::exists(SeisekiPath)) {
            MissingResultsFile();
            return;
        }
        ui::MsgBox(QStringLiteral("成績データファイルが壊れているため、最適化できません。") + CrLf
                + QStringLiteral("ファイルは変更していません。"),
            ui::vbExclamation, QStringLiteral("エラーメッセージ"));
    }

    // Keeps every other copy of the program out of the results file until it is reopened: none
    // may have it open now, and none can open it meanwhile.
    db::UseLock takeResultsFile()
    {
        try {
            return db::UseLock::exclusive(SeisekiPath);
        } catch (const db::Error &e) {
            if (e.number() != db::err::FileInUse)
                throw;
            throw db::Error(db::err::FileInUse,
                QStringLiteral("ほかのコンピューターまたはプログラムがこの成績データファイルを使用"
                               "中のため、最適化できません。")
                    + CrLf
                    + QStringLiteral("ほかで成績ファイルを閉じてから、もう一度実行して下さい。"));
        }
    }

    // A damaged results file may still hold readable results saved after the copy was made: it
    // stays beside the restored one under a name that says what it is and when it was found.
    QString keepDamaged()
    {
        if (!QFileInfo::exists(SeisekiPath))
            return {};
        const QString stem = SeisekiPath + QStringLiteral(".damaged-")
            + ui::Clock::today().toString(QStringLiteral("yyyyMMdd")) + u'-'
            + ui::Clock::now().toString(QStringLiteral("HHmm"));
        QString kept = stem;
        for (int n = 2; QFileInfo::exists(kept); ++n)
            kept = stem + u'-' + QString::number(n);
        // A second name for the same file, so that the results file is never absent; a copy
        // where the file system has no such names.
        if (::link(QFile::encodeName(SeisekiPath).constData(), QFile::encodeName(kept).constData())
                != 0
            && !QFile::copy(SeisekiPath, kept))
            throw db::Error(db::err::PathFileAccess,
                QStringLiteral("壊れた成績データファイルを '%1' として残せません。").arg(kept));
        return QFileInfo(kept).fileName();
    }

} // namespace

void Seiseki_clear(qint16 proNo)
{
    try {
        db::Database &database = results::seisekiDB();
        // The number goes in as plain digits, so unit 3 gives WHERE [ProNo] = 3. The query is
        // saved, run by name and removed again, which frees the name for the next unit.
        database.createQueryDef(kDeleteQuery,
            QStringLiteral("DELETE FROM [T_成績記録] WHERE [ProNo] = %1").arg(int(proNo)));
        database.execute(kDeleteQuery);
        database.deleteQueryDef(kDeleteQuery);
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
    }
}

void Seiseki_compact()
{
    using results::CompactStep;
    using results::step;
    if (ui::MsgBox(QStringLiteral("成績データファイルを最適化します。") + CrLf
                + QStringLiteral("よろしいですか？"),
            ui::vbYesNo + ui::vbQuestion, QStringLiteral("確認ウィンドウ"))
        != ui::vbYes)
        return;

    const QString copy = AppDir() + QStringLiteral("s_bak.mdb");
    bool restored = false;
    QString damaged;
    db::UseLock lock;
    try {
        step(CompactStep::CloseResults);
        if (SeisekiDB)
            SeisekiDB->close();
        SeisekiDB.reset();

        step(CompactStep::CheckFiles);
        if (QFileInfo::exists(copy)) {
            // A copy left by an interrupted run may be the only one; it goes only when the
            // results file is sound.
            if (db::isIntact(SeisekiPath)) {
                step(CompactStep::RemoveLeftover);
                db::removeFile(copy);
            } else if (results::isResultsDatabase(copy)) {
                restored = true;
            } else {
                cannotCompact();
                return;
            }
        } else if (!QFileInfo::exists(SeisekiPath)) {
            MissingResultsFile();
            return;
        }

        if (!restored)
            step(CompactStep::CopyResults);
        lock = takeResultsFile();
        results::removeCompactionWorkFiles(SeisekiPath);
        if (restored)
            damaged = keepDamaged();
        else
            db::compactDatabase(SeisekiPath, copy);
        step(CompactStep::ReplaceResults);
        db::replaceFile(copy, SeisekiPath);
        step(CompactStep::RemoveCopy);
        db::removeFile(copy);
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
        return;
    }

    if (!QFileInfo::exists(SeisekiPath)) {
        MissingResultsFile();
    } else {
        try {
            step(CompactStep::Reopen);
            // Shared again at once, so that no other copy compacts it before it is reopened.
            lock.share();
            SeisekiDB = db::Database::open(SeisekiPath, db::Access::Any, std::move(lock));
        } catch (const std::exception &e) {
            ui::MsgBox(ErrorText(e));
            return;
        }
    }
    if (restored)
        ui::MsgBox(
            QStringLiteral("成績データファイルを控えのファイル s_bak.mdb から元に戻しました。")
                + (damaged.isEmpty() ? QString()
                                     : CrLf
                            + QStringLiteral("壊れていたファイルは %1 として残してあります。")
                                  .arg(damaged)),
            ui::vbInformation, QStringLiteral("確認メッセージ"));
    ui::MsgBox(QStringLiteral("最適化が完了しました。"), ui::vbInformation,
        QStringLiteral("確認メッセージ"));
}

} // namespace CommonMod
