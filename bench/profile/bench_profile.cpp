// Reading an Orvalis.ini with many keys, made by the benchmark itself:
//  - ReadEveryKeyOfOneProfile: Profile::read once, then every key looked up (the
//    goal: 20,000 keys well under a second);
//  - OneKeyByItsOwnRead: one getPrivateProfileString, which reads the file anew;
//  - EveryKeyByItsOwnRead: the pattern that once hung start-up, a free-function
//    call per key; it stays quadratic in the keys, so callers of many keys use
//    Profile.
#include <profile/PrivateProfile.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;

// A [COUNTRY] section of keys COUNTRY1..COUNTRYn, written once per size.
QString iniWithKeys(int n)
{
    const QString path = g_dir->filePath(QStringLiteral("Orvalis%1.ini").arg(n));
    if (QFile::exists(path))
        return path;
    QByteArray text = "[COUNTRY]\r\nCURRENT=IT\r\n";
    for (int i = 1; i <= n; ++i)
        text += "COUNTRY" + QByteArray::number(i) + "=C" + QByteArray::number(i % 100) + "\r\n";
    text += "[IT]\r\nSERVER=OrvalisDSN\r\nDATABASE=ORVALIS\r\n";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        std::abort();
    return path;
}

QString key(int i) { return QStringLiteral("COUNTRY%1").arg(i); }

void ReadEveryKeyOfOneProfile(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString ini = iniWithKeys(n);
    for (auto _ : state) {
        const profile::Profile p = profile::Profile::read(ini);
        qsizetype total = 0;
        for (int i = 1; i <= n + 1; ++i)
            total += p.getString(QStringLiteral("COUNTRY"), key(i), QString(), 80).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(ReadEveryKeyOfOneProfile)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void OneKeyByItsOwnRead(benchmark::State& state)
{
    const QString ini = iniWithKeys(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            profile::getPrivateProfileString(QStringLiteral("IT"), QStringLiteral("SERVER"), QString(), ini, 80));
}
BENCHMARK(OneKeyByItsOwnRead)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void EveryKeyByItsOwnRead(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString ini = iniWithKeys(n);
    for (auto _ : state) {
        qsizetype total = 0;
        for (int i = 1; i <= n; ++i)
            total += profile::getPrivateProfileString(QStringLiteral("COUNTRY"), key(i), QString(), ini, 80).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(EveryKeyByItsOwnRead)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    g_dir = &dir;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
