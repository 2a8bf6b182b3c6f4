import { z } from 'zod'

export const kanbanSearchSchema = z.object({ highlightTask: z.unknown().optional() })
