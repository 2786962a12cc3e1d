/* The least any report can cost: open the file, take its size, read its first
   4 KiB and print one line. The benchmark measures flacreport against this. */
#include <stdio.h>

int main(int argc, char** argv) {
    static unsigned char head[4096];
    if (argc < 2) return 2;
    FILE* file = fopen(argv[1], "rb");
    if (file == NULL) return 1;
    fseeko(file, 0, SEEK_END);
    long long size = (long long)ftello(file);
    fseeko(file, 0, SEEK_SET);
    size_t count = fread(head, 1, sizeof head, file);
    fclose(file);
    printf("%s: %lld bytes, read %zu, first byte %u\n", argv[1], size, count, (unsigned)head[0]);
    return 0;
}
