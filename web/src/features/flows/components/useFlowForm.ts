import { useAppForm } from '@/components/form/app-form'
import { flowFormSchema, type FlowFormValues } from './flow-form'

/** The create and edit dialogs' form: the flow rules on every change and again on submit. */
export function useFlowForm(
  defaultValues: FlowFormValues,
  onSubmit: (values: FlowFormValues, reset: (values: FlowFormValues) => void) => Promise<void>,
) {
  return useAppForm({
    defaultValues,
    validators: { onChange: flowFormSchema, onSubmit: flowFormSchema },
    onSubmit: ({ value, formApi }) => onSubmit(value, (values) => formApi.reset(values)),
  })
}

export type FlowForm = ReturnType<typeof useFlowForm>
