// The deployer's settings: --server and $DILNEX_DOWNLOAD_SERVER over the
// design's server, --prefix, --help, and what is refused; then the program
// itself answering --help without a display and refusing a bad server.

#include "installer/command_line.h"

#include <QDir>
#include <QProcess>
#include <QFileInfo>
#include <QTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv(DownloadServerVariable); }

    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("environment"); // $DILNEX_DOWNLOAD_SERVER, null: unset
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("server"); // or a part of the error text
        QTest::addColumn<QString>("prefix");
        const int Run = TInstallerCommandLine::Run, Error = TInstallerCommandLine::Error;
        const QString Cwd = QDir::currentPath();

        QTest::newRow("nothing: the design's") << QStringList{} << QByteArray() << Run << QString() << QString();
        QTest::newRow("option") << QStringList{"--server", "http://packages.example:8080"} << QByteArray() << Run
                                << "http://packages.example:8080" << QString();
        QTest::newRow("option with =") << QStringList{"--server=https://packages.example/"} << QByteArray() << Run
                                       << "https://packages.example" << QString();
        QTest::newRow("environment") << QStringList{} << QByteArray("http://10.0.0.5:8088/") << Run
                                     << "http://10.0.0.5:8088" << QString();
        QTest::newRow("option before environment")
            << QStringList{"--server", "http://a.example"} << QByteArray("http://b.example") << Run
            << "http://a.example" << QString();
        QTest::newRow("empty environment is unset") << QStringList{} << QByteArray("") << Run << QString() << QString();
        QTest::newRow("server with a base path") << QStringList{"--server", "http://host/mirror/"} << QByteArray()
                                                 << Run << "http://host/mirror" << QString();
        QTest::newRow("prefix") << QStringList{"--prefix", "/srv/wine/dilnex"} << QByteArray() << Run << QString()
                                << "/srv/wine/dilnex";
        QTest::newRow("relative prefix") << QStringList{"--prefix", "p/../q"} << QByteArray() << Run << QString()
                                         << Cwd + "/q";
        QTest::newRow("both") << QStringList{"--prefix=/w", "--server=http://h:1"} << QByteArray() << Run
                              << "http://h:1" << "/w";

        QTest::newRow("ftp refused") << QStringList{"--server", "ftp://host"} << QByteArray() << Error
                                     << "--server: not an http or https URL" << QString();
        QTest::newRow("no host") << QStringList{"--server", "http://"} << QByteArray() << Error
                                 << "--server: not an http" << QString();
        QTest::newRow("bare word") << QStringList{"--server", "packages"} << QByteArray() << Error
                                   << "--server: not an http" << QString();
        QTest::newRow("query") << QStringList{"--server", "http://h/?x=1"} << QByteArray() << Error
                               << "--server: not an http" << QString();
        // Credentials in the URL would be sent with every download and shown in messages.
        QTest::newRow("user information") << QStringList{"--server", "http://user:secret@host:8088"} << QByteArray()
                                          << Error << "--server: not an http" << QString();
        QTest::newRow("several trailing slashes") << QStringList{"--server", "http://host/mirror///"} << QByteArray()
                                                  << Run << "http://host/mirror" << QString();
        QTest::newRow("bad environment") << QStringList{} << QByteArray("not a url") << Error
                                         << "DILNEX_DOWNLOAD_SERVER: not an http" << QString();
        QTest::newRow("missing value") << QStringList{"--server"} << QByteArray() << Error << "Missing value"
                                       << QString();
        QTest::newRow("empty prefix") << QStringList{"--prefix="} << QByteArray() << Error << "--prefix" << QString();
        QTest::newRow("unknown option") << QStringList{"--bogus"} << QByteArray() << Error << "bogus" << QString();
        QTest::newRow("stray argument") << QStringList{"setup.msi"} << QByteArray() << Error << "setup.msi"
                                        << QString();
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, environment);
        QFETCH(int, outcome);
        QFETCH(QString, server);
        QFETCH(QString, prefix);
        if (!environment.isNull())
            qputenv(DownloadServerVariable, environment);
        const TInstallerCommandLine Result = ParseInstallerCommandLine(QStringList{"dilnex-local-setup"} + arguments);
        QCOMPARE(int(Result.Outcome), outcome);
        if (outcome == TInstallerCommandLine::Run) {
            QCOMPARE(Result.Options.DownloadServer, server);
            // A prefix is a Linux path; on Windows, where it is accepted and
            // not used, it is made absolute on the current drive.
            QCOMPARE(Result.Options.Prefix, prefix.isEmpty() ? prefix : QFileInfo(prefix).absoluteFilePath());
        } else {
            QVERIFY2(Result.Text.contains(server), qPrintable(Result.Text));
        }
    }

    // The administrators' options: how the run goes, where it logs, its
    // language and the offline folder; what contradicts itself is refused.
    void unattended_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("summary"); // mode|log|language|layout|source, or a part of the error
        const int Run = TInstallerCommandLine::Run, Error = TInstallerCommandLine::Error;
        const QString Cwd = QDir::currentPath();
        QTest::newRow("none") << QStringList{} << Run << "0||||";
        QTest::newRow("passive") << QStringList{"--passive"} << Run << "1||||";
        QTest::newRow("quiet, log, language")
            << QStringList{"--quiet", "--log", "/var/log/setup.log", "--language", " EN "} << Run
            << "2|/var/log/setup.log|en||";
        QTest::newRow("relative log") << QStringList{"--log=a/../setup.log"} << Run << "0|" + Cwd + "/setup.log|||";
        QTest::newRow("layout") << QStringList{"--layout", "/media/usb/dilnex"} << Run << "0|||/media/usb/dilnex|";
        QTest::newRow("source, quiet") << QStringList{"--quiet", "--source", "/media/usb/dilnex"} << Run
                                       << "2||||/media/usb/dilnex";
        QTest::newRow("passive and quiet") << QStringList{"--passive", "--quiet"} << Error << "exclude each other";
        QTest::newRow("layout and source") << QStringList{"--layout", "/a", "--source", "/b"} << Error
                                           << "exclude each other";
        QTest::newRow("empty log") << QStringList{"--log="} << Error << "--log";
        QTest::newRow("empty layout") << QStringList{"--layout="} << Error << "--layout";
        QTest::newRow("empty language") << QStringList{"--language", " "} << Error << "--language";
        QTest::newRow("language without code") << QStringList{"--language"} << Error << "Missing value";
    }

    void unattended()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, outcome);
        QFETCH(QString, summary);
        const TInstallerCommandLine Result = ParseInstallerCommandLine(QStringList{"dilnex-local-setup"} + arguments);
        QCOMPARE(int(Result.Outcome), outcome);
        if (outcome != TInstallerCommandLine::Run) {
            QVERIFY2(Result.Text.contains(summary), qPrintable(Result.Text));
            return;
        }
        const TInstallerOptions &O = Result.Options;
        auto Absolute = [](const QString &Path) { return Path.isEmpty() ? Path : QFileInfo(Path).absoluteFilePath(); };
        const QStringList Expected = summary.split(u'|');
        QCOMPARE(QString::number(O.UiMode), Expected[0]);
        QCOMPARE(O.LogFile, Absolute(Expected[1]));
        QCOMPARE(O.Language, Expected[2]);
        QCOMPARE(O.LayoutDir, Absolute(Expected[3]));
        QCOMPARE(O.SourceDir, Absolute(Expected[4]));
    }

    void help()
    {
        const TInstallerCommandLine Result = ParseInstallerCommandLine({"dilnex-local-setup", "--help"});
        QCOMPARE(int(Result.Outcome), int(TInstallerCommandLine::Help));
        for (const char *Part : {"Usage: dilnex-local-setup [options]", "--server <URL>", "--prefix <DIR>",
                                 "DILNEX_DOWNLOAD_SERVER", "WINEPREFIX", "--passive", "--quiet", "--log <FILE>",
                                 "--language <CODE>", "--layout <DIR>", "--source <DIR>", "Exit codes:", "  0 ",
                                 "  2 ", "  1602 ", "  1603 ", "  1641 ", "  3010 "})
            QVERIFY2(Result.Text.contains(QLatin1String(Part)), Part);
    }

    // The program reads its command line before it needs a display.
    void program_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // a part of stdout + stderr
        QTest::newRow("help") << QStringList{"--help"} << 0 << "--server <URL>";
        QTest::newRow("help lists the exit codes") << QStringList{"--help"} << 0 << "1603";
        QTest::newRow("contradiction") << QStringList{"--quiet", "--passive"} << 2 << "exclude each other";
        QTest::newRow("bad server") << QStringList{"--server", "ftp://x"} << 2
                                    << "--server: not an http or https URL with a host: ftp://x";
    }

    void program()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QProcess Program;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        for (const char *Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            Environment.remove(QLatin1String(Name));
        Program.setProcessEnvironment(Environment);
        Program.start(QStringLiteral(INSTALLER_PROGRAM), arguments);
        QVERIFY(Program.waitForFinished(10000));
        QCOMPARE(Program.exitCode(), exitCode);
        const QString All = QString::fromLocal8Bit(Program.readAllStandardOutput() + Program.readAllStandardError());
        QVERIFY2(All.contains(output), qPrintable(All));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
