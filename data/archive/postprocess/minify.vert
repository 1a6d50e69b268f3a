// The passes' quad has texture row 0 at its top edge; flipping t keeps the image upright.
void main()
{
    gl_TexCoord[0] = vec4(gl_MultiTexCoord0.s, 1.0 - gl_MultiTexCoord0.t, 0.0, 1.0);
    gl_Position = ftransform();
}
