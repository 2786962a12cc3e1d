/* The least a comment listing can cost: find the Vorbis comment block, read it
   whole and write each comment's first 256 bytes on a line of its own, with
   no conversion and no label. The benchmark measures flacreport's comment
   lines against this. */
#include <stdio.h>

static unsigned char block[1 << 24];

static unsigned long le32(const unsigned char* p) {
    return p[0] | (unsigned long)p[1] << 8 | (unsigned long)p[2] << 16 | (unsigned long)p[3] << 24;
}

int main(int argc, char** argv) {
    unsigned char header[4];
    if (argc < 2) return 2;
    FILE* file = fopen(argv[1], "rb");
    if (file == NULL) return 1;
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
                fwrite(block + at, 1, n < 256 ? n : 256, stdout);
                fputc('\n', stdout);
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
