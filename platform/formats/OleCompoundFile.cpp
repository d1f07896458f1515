/*
 * Builds a container around one stream without touching the disk. A memory output receives the
 * bytes, the compound-file writer lays its structure over that output, and a child of the writer
 * takes the data. Closing runs from the inside out, stream first and directory after, and then the
 * finished bytes are copied out. A step that fails throws, and the GsfPtr owners release what was
 * opened up to there.
 */
#include "OleCompoundFile.h"

#include "formats/TableWriter.h"

#include <gsf/gsf-infile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-utils.h>

#include <memory>

namespace formats::detail {

namespace {

struct Unref {
    void operator()(gpointer p) const
    {
        if (p)
            g_object_unref(p);
    }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, Unref>;

[[noreturn]] void fail(const char* what)
{
    throw platform::Error(ErrCannotWrite, QStringLiteral("Cannot build the workbook container: %1").arg(QLatin1String(what)));
}

} // namespace

QByteArray compoundFile(const char* streamName, const QByteArray& data, const unsigned char classId[16])
{
    GsfPtr<GsfOutput> memory(gsf_output_memory_new());
    if (!memory)
        fail("no memory output");
    GsfPtr<GsfOutfile> ole(gsf_outfile_msole_new(memory.get()));
    if (!ole)
        fail("no compound file");
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole.get()), classId);
    {
        GsfPtr<GsfOutput> stream(gsf_outfile_new_child(ole.get(), streamName, FALSE));
        if (!stream)
            fail("no stream");
        if (!gsf_output_write(stream.get(), size_t(data.size()), reinterpret_cast<const guint8*>(data.constData())))
            fail("the stream could not be written");
        if (!gsf_output_close(stream.get()))
            fail("the stream could not be closed");
    }
    if (!gsf_output_close(GSF_OUTPUT(ole.get())))
        fail("the directory could not be written");
    const gsf_off_t size = gsf_output_size(memory.get());
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    if (!bytes || size <= 0)
        fail("empty result");
    // Copied, because bytes belongs to the memory output, which is released on return.
    QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(size));
    return out;
}

} // namespace formats::detail
