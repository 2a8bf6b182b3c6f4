import { z } from 'zod'

/** One optional text parameter: kept when it is a text, else left out of the result altogether. */
function textParameter<Name extends string>(name: Name) {
  return z
    .object({ [name]: z.unknown().optional() } as Record<Name, z.ZodOptional<z.ZodUnknown>>)
    .transform((search) => {
      const value = (search as Record<string, unknown>)[name]
      return (typeof value === 'string' ? { [name]: value } : {}) as Partial<Record<Name, string>>
    })
}

/** The conversation a direct-message or channel page opens (the workspace's and a flow's). */
export const channelSearchSchema = textParameter('channelId')
/** The assistant conversation a consultant page opens (the workspace's and a flow's). */
export const conversationSearchSchema = textParameter('conversationId')
