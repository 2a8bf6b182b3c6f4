// Inlined at the top of the page, before the stylesheet: the stored language, direction, palette
// and mode are on the document, and a signed-out start has its sign-in screen, before the first
// frame, without waiting for the entry script.
import { showStaticSignInWhenParsed } from '@/features/auth/static-sign-in'
import { applyStoredDocumentMarks } from '@/lib/document-marks'

applyStoredDocumentMarks()
showStaticSignInWhenParsed()
