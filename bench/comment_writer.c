/* The least program that writes flacreport's comment lines: it finds the
   Vorbis comment block, reads it whole with one fread and writes each comment
   as "CommentLine: " and its Windows-1251 text, with one table look-up a
   character and control bytes shown as '?' in the same pass. Like flacreport
   it takes the characters that begin within the first 256 bytes, each whole,
   decodes strict UTF-8 (a zero, or bytes that aren't well-formed, end the
   line), and writes a character that Windows-1251 lacks as '?'.
   The benchmark measures flacreport's comment lines against this. */
#include <stdio.h>
#include <string.h>

static unsigned char block[1 << 24];
static char line[16 + 257];

/* The characters of Windows-1251's bytes 0x80..0xFF (0 for 0x98, unassigned). */
static const unsigned short cp1251_upper[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

/* The byte for each ASCII byte (a control byte shows as '?', 0 ends the
   text), for each code point below U+0800, and for each on the punctuation
   pages U+2000..U+21FF; '?' where Windows-1251 has none. */
static unsigned char ascii_byte[128];
static unsigned char two_byte[0x800];
static unsigned char punctuation[0x200];

static void build_tables(void) {
    int c;
    for (c = 1; c < 128; c++) ascii_byte[c] = (c < 0x20 && c != '\t') || c == 0x7F ? '?' : c;
    memset(two_byte, '?', sizeof two_byte);
    memset(punctuation, '?', sizeof punctuation);
    for (c = 0; c < 128; c++) {
        unsigned code_point = cp1251_upper[c];
        if (code_point != 0 && code_point < 0x800) two_byte[code_point] = 0x80 + c;
        if (code_point >= 0x2000 && code_point < 0x2200) punctuation[code_point - 0x2000] = 0x80 + c;
    }
}

static unsigned long le32(const unsigned char* p) {
    return p[0] | (unsigned long)p[1] << 8 | (unsigned long)p[2] << 16 | (unsigned long)p[3] << 24;
}

static int continues(unsigned byte) { return (byte & 0xC0) == 0x80; }

static void write_comment(const unsigned char* text, size_t n) {
    char* out = line + 13;
    size_t i = 0;
    while (i < n && i < 256) {
        unsigned lead = text[i];
        unsigned char byte;
        if (lead < 0x80) {
            byte = ascii_byte[lead];
            if (byte == 0) break;
            i += 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            if (i + 1 >= n || !continues(text[i + 1])) break;
            byte = two_byte[(lead & 0x1F) << 6 | (text[i + 1] & 0x3F)];
            i += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            unsigned code_point;
            if (i + 2 >= n || !continues(text[i + 1]) || !continues(text[i + 2])) break;
            code_point = (lead & 0x0F) << 12 | (text[i + 1] & 0x3F) << 6 | (text[i + 2] & 0x3F);
            if (code_point < 0x800 || (code_point >= 0xD800 && code_point <= 0xDFFF)) break;
            byte = code_point >= 0x2000 && code_point < 0x2200 ? punctuation[code_point - 0x2000] : '?';
            i += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            unsigned long code_point;
            if (i + 3 >= n || !continues(text[i + 1]) || !continues(text[i + 2]) || !continues(text[i + 3])) break;
            code_point = (unsigned long)(lead & 0x07) << 18 | (text[i + 1] & 0x3F) << 12 |
                         (text[i + 2] & 0x3F) << 6 | (text[i + 3] & 0x3F);
            if (code_point < 0x10000 || code_point > 0x10FFFF) break;
            byte = '?';
            i += 4;
        } else {
            break;
        }
        *out++ = (char)byte;
    }
    *out++ = '\n';
    fwrite(line, 1, (size_t)(out - line), stdout);
}

int main(int argc, char** argv) {
    unsigned char header[4];
    if (argc < 2) return 2;
    FILE* file = fopen(argv[1], "rb");
    if (file == NULL) return 1;
    build_tables();
    memcpy(line, "CommentLine: ", 13);
    fseek(file, 4, SEEK_SET);
    while (fread(header, 4, 1, file) == 1) {
        unsigned long length = (unsigned long)header[1] << 16 | header[2] << 8 | header[3];
        if ((header[0] & 0x7F) == 4) {
            size_t size = fread(block, 1, length, file);
            size_t at = 4 + le32(block);
            unsigned long count = le32(block + at);
            at += 4;
            while (count-- > 0 && at + 4 <= size) {
                unsigned long n = le32(block + at);
                at += 4;
                if (n > size - at) break;
                write_comment(block + at, n);
                at += n;
            }
            break;
        }
        if (header[0] & 0x80) break;
        fseek(file, (long)length, SEEK_CUR);
    }
    fclose(file);
    return 0;
}
