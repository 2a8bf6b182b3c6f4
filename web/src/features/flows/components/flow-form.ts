import { z } from 'zod'
import { DEFAULT_FLOW_ICON } from '@/components/flow-icons/flow-icons'

// Messages are translation keys; the fields show them in the reader's language. The name is
// checked as typed, blanks included.
export const flowFormSchema = z.object({
  name: z.string().min(3, 'flows.form.nameTooShort').max(50, 'flows.form.nameTooLong'),
  description: z.string().max(200, 'flows.form.descriptionTooLong'),
  icon: z.string(),
  free: z.boolean(),
})

export type FlowFormValues = z.infer<typeof flowFormSchema>

export const EMPTY_FLOW_FORM: FlowFormValues = {
  name: '',
  description: '',
  icon: DEFAULT_FLOW_ICON,
  free: false,
}

/** The form's values as the flow hooks take them: an empty description is none. */
export function flowFormInput(values: FlowFormValues) {
  return {
    name: values.name,
    description: values.description === '' ? null : values.description,
    icon: values.icon,
  }
}
